#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvel {

// Below HKEY_LOCAL_MACHINE: the TCP/IP adapters, their network connections
// and their interface settings.
extern const char* const AdaptersKey;
extern const char* const ConnectionsKey;
extern const char* const InterfacesKey;

// The network interfaces the registry lists: the adapter keys in their
// order, and for every later key whose connection key opens, its name.
struct NetworkInterfaceList {
  struct Interface {
    std::string name;
    std::size_t key = 0;  // position in adapterKeys
    // False when the name holds a character that the ANSI code page lacks:
    // name then shows "?" in its place.
    bool exact = true;
  };
  std::vector<std::string> adapterKeys;
  std::vector<Interface> interfaces;
};

// The first adapter key is passed over.
NetworkInterfaceList ReadNetworkInterfaceList();

// The address, mask, gateway and DNS servers configured for an adapter key;
// what is missing reads as empty.
struct InterfaceSettings {
  std::string address, mask, gateway, dns1, dns2;
};
InterfaceSettings ReadInterfaceSettings(const std::string& adapterKey);

}  // namespace orvel

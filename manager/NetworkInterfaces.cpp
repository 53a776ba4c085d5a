/*
 * Reads from HKEY_LOCAL_MACHINE which network interfaces exist and how each one is configured.
 * ReadNetworkInterfaceList enumerates the TCP/IP adapter keys and pairs each of them, from the
 * second on, with the connection name found under the network class key. ReadInterfaceSettings
 * takes one of those adapter key names and reads its address, mask, gateway and name servers.
 */
#include "manager/NetworkInterfaces.h"

#include <windows.h>

#include "manager/MiniReg.h"
#include "platform/CodePage.h"
#include "platform/Registry.h"

namespace orvel {

const char* const AdaptersKey = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Adapters";
const char* const ConnectionsKey =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
const char* const InterfacesKey = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";

NetworkInterfaceList ReadNetworkInterfaceList() {
  NetworkInterfaceList list;
  platform::Registry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(AdaptersKey, false)) list.adapterKeys = registry.GetKeyNames();
  registry.CloseKey();
  // Starts at 1, so adapterKeys[0] stays in the list but never gets a name.
  for (std::size_t i = 1; i < list.adapterKeys.size(); ++i) {
    if (registry.OpenKey(std::string(ConnectionsKey) + "\\" + list.adapterKeys[i] + "\\Connection", false)) {
      // Read as the registry holds it: the ANSI functions would give a
      // look-alike for a letter the code page lacks, the name of no interface.
      NetworkInterfaceList::Interface entry;
      entry.name = platform::FromWide(registry.ReadWideString("Name"), CP_ACP, entry.exact);
      // A position in adapterKeys, not in interfaces: when adapter 2 has no Connection key,
      // adapters 1 and 3 give entries with key 1 and key 3.
      entry.key = i;
      list.interfaces.push_back(entry);
    }
    registry.CloseKey();
  }
  return list;
}

InterfaceSettings ReadInterfaceSettings(const std::string& adapterKey) {
  const std::string key = std::string(InterfacesKey) + "\\" + adapterKey;
  InterfaceSettings settings;
  // Each read clears its field first, so a value that is missing or of another type leaves the
  // field empty.
  manager::ReadRegMultiString(HKEY_LOCAL_MACHINE, key + "\\IPAddress", settings.address);
  manager::ReadRegMultiString(HKEY_LOCAL_MACHINE, key + "\\DefaultGateway", settings.gateway);
  manager::ReadRegMultiString(HKEY_LOCAL_MACHINE, key + "\\SubnetMask", settings.mask);
  std::string nameServers;
  platform::Registry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(key, false)) nameServers = registry.ReadString("NameServer");
  const std::size_t comma = nameServers.find(',');
  settings.dns1 = comma == std::string::npos ? nameServers : nameServers.substr(0, comma);
  settings.dns2 = comma == std::string::npos ? std::string() : nameServers.substr(comma + 1);
  return settings;
}

}  // namespace orvel

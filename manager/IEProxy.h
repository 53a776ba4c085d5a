#pragma once

#include <string>

#include "platform/Registry.h"

namespace orvel {

// The current user's Internet Settings key, from the root of HKEY_CURRENT_USER.
extern const char* const InternetSettingsKey;

// Write ProxyServer (REG_SZ) and ProxyEnable (REG_DWORD). A missing key
// writes nothing; a key that cannot be opened (access denied) or a value
// that cannot be set throws PlatformError.
void SetIEProxyServer(const std::string& server);
void SetIEProxyEnable(int enable);

// Both values exactly as they stand, to be put back after a write that was
// taken back.
struct IEProxyValues {
  bool keyOpened = false;
  platform::Registry::Value server;
  platform::Registry::Value enable;
};

// Empty when values holds both as they stand (a value or a key that is not
// there reads as absent), else why the key could not be opened for reading
// and writing or a value could not be read.
std::string ReadIEProxyValues(IEProxyValues& values);

// Puts both back as ReadIEProxyValues found them; false when that failed.
bool RestoreIEProxyValues(const IEProxyValues& values);

}  // namespace orvel

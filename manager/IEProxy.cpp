#include "manager/IEProxy.h"

#include "platform/FileUtils.h"

namespace orvel {

const char* const InternetSettingsKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

namespace {

const char kServerValue[] = "ProxyServer";
const char kEnableValue[] = "ProxyEnable";

}  // namespace

void SetIEProxyServer(const std::string& server) {
  platform::Registry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (registry.OpenKey(InternetSettingsKey, false)) registry.WriteString(kServerValue, server);
}

void SetIEProxyEnable(int enable) {
  platform::Registry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (registry.OpenKey(InternetSettingsKey, false)) registry.WriteInteger(kEnableValue, enable);
}

std::string ReadIEProxyValues(IEProxyValues& values) {
  values = IEProxyValues();
  platform::Registry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  // Without the key the writes write nothing either.
  if (!registry.OpenKey(InternetSettingsKey, false)) return std::string();
  values.keyOpened = true;
  for (auto entry : {std::make_pair(kServerValue, &values.server), std::make_pair(kEnableValue, &values.enable)}) {
    const LONG error = registry.ReadValue(entry.first, *entry.second);
    // Only a value that is not there may be taken away again.
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) {
      return std::string("Internet Explorer's proxy value ") + entry.first + " cannot be read: " +
             platform::SystemErrorMessage(static_cast<DWORD>(error));
    }
  }
  return std::string();
}

bool RestoreIEProxyValues(const IEProxyValues& values) {
  if (!values.keyOpened) return true;
  platform::Registry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (!registry.OpenKey(InternetSettingsKey, false)) return false;
  const bool server = registry.RestoreValue(kServerValue, values.server);
  const bool enable = registry.RestoreValue(kEnableValue, values.enable);
  return server && enable;
}

}  // namespace orvel

#include "manager/IEProxy.h"

#include "platform/FileUtils.h"
#include "platform/PlatformError.h"

namespace orvel {

const char* const InternetSettingsKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

namespace {

const char kServerValue[] = "ProxyServer";
const char kEnableValue[] = "ProxyEnable";

// The activation reads the two values, to put them back, and writes them:
// nothing more is asked of the key, so a policy that allows just that is
// enough.
constexpr REGSAM kReadAndWrite = KEY_QUERY_VALUE | KEY_SET_VALUE;

std::string CannotOpenText(LONG error) {
  return std::string("Internet Explorer's proxy settings key HKEY_CURRENT_USER") + InternetSettingsKey +
         " cannot be opened: " + platform::SystemErrorMessage(static_cast<DWORD>(error));
}

// ERROR_SUCCESS, ERROR_FILE_NOT_FOUND for a key that is not there, or why it
// did not open.
LONG OpenInternetSettings(platform::Registry& registry) {
  registry.SetRootKey(HKEY_CURRENT_USER);
  return registry.OpenKey(InternetSettingsKey, false) ? ERROR_SUCCESS : registry.LastError();
}

// False for a key that is not there; a key that is there but does not open
// throws, so that no write is taken for done.
bool OpenToWrite(platform::Registry& registry) {
  const LONG error = OpenInternetSettings(registry);
  if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) throw platform::PlatformError(CannotOpenText(error));
  return error == ERROR_SUCCESS;
}

}  // namespace

void SetIEProxyServer(const std::string& server) {
  platform::Registry registry(KEY_SET_VALUE);
  if (OpenToWrite(registry)) registry.WriteString(kServerValue, server);
}

void SetIEProxyEnable(int enable) {
  platform::Registry registry(KEY_SET_VALUE);
  if (OpenToWrite(registry)) registry.WriteInteger(kEnableValue, enable);
}

std::string ReadIEProxyValues(IEProxyValues& values) {
  values = IEProxyValues();
  platform::Registry registry(kReadAndWrite);
  const LONG opened = OpenInternetSettings(registry);
  // Without the key the writes write nothing either.
  if (opened == ERROR_FILE_NOT_FOUND) return std::string();
  if (opened != ERROR_SUCCESS) return CannotOpenText(opened);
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
  platform::Registry registry(KEY_SET_VALUE);
  if (OpenInternetSettings(registry) != ERROR_SUCCESS) return false;
  const bool server = registry.RestoreValue(kServerValue, values.server);
  const bool enable = registry.RestoreValue(kEnableValue, values.enable);
  return server && enable;
}

}  // namespace orvel

#include "manager/Activation.h"

#include "manager/ProfileStore.h"
#include "platform/FileUtils.h"
#include "platform/PlatformError.h"
#include "platform/StringList.h"

namespace orvel {

ActivationRefusal ComposeActivation(ProfileStore& store, int number, bool applied, int osMajor, int osMinor,
                                    const std::function<std::string()>& prefsPath, ActivationPlan& plan) {
  plan.number = number;
  const std::string refusal = store.ComposeMarks(number, applied, plan.marks);
  if (!refusal.empty()) return {ActivationRefusal::kSettingsFile, refusal};
  const StoredProfile stored = store.Read(number);
  plan.settings = stored.Settings(plan.namePart);
  const BatchResult batch = ComposeNetshBatch(plan.settings, osMajor, osMinor);
  if (!batch.ok) return {ActivationRefusal::kNotice, "Profile not applied: " + batch.badField + " is not valid !"};
  platform::StringList lines;
  for (const std::string& line : batch.lines) lines.Add(line);
  plan.batchText = lines.Text();
  plan.batchPath = platform::ExpandFileName("execute.bat");
  plan.batchExisted = platform::ReadFileBytes(plan.batchPath, plan.batchBefore) == ERROR_SUCCESS;

  const ProfileSettings& s = plan.settings;
  if (!(s.useProxy && s.killBrowsers)) return {};
  // The proxy goes into the registry and into Firefox's preferences as
  // "address:port"; values that are no address and port close no browser
  // and are written nowhere.
  if (!IsDottedIPv4(s.proxyIp)) {
    plan.proxyNotice = "Proxy not set: proxy_IP is not valid !";
  } else if (!CheckFirefoxProxy(s.proxyIp, s.proxyPort).ok) {
    plan.proxyNotice = "Proxy not set: proxy_port is not valid !";
  } else {
    plan.setProxy = true;
    plan.proxyServer = s.proxyIp + ":" + s.proxyPort;
    const std::string path = prefsPath();
    if (!path.empty() && platform::FileExists(path)) {
      plan.prefsPath = path;
      ComposeFirefoxProxyFile(path, s.proxyIp, s.proxyPort, 1, plan.prefs);
    }
  }
  return {};
}

void CheckActivationTargets(const ActivationPlan& plan, const ProfileStore& store) {
  const std::string settings = store.WriteRefusal();
  if (!settings.empty()) throw platform::PlatformError(settings);
  for (const std::string& path : {plan.batchPath, plan.prefsPath}) {
    if (path.empty()) continue;
    const DWORD error = platform::CheckReplaceable(path);
    if (error != ERROR_SUCCESS) throw platform::PlatformError(platform::CannotCreateFileText(path, error));
  }
}

}  // namespace orvel

#include "manager/Activation.h"

#include <exception>
#include <vector>

#include "manager/BrowserProcesses.h"
#include "manager/FirefoxProxy.h"
#include "manager/ProfileStore.h"
#include "platform/FileUtils.h"
#include "platform/ShellServices.h"
#include "platform/StringList.h"

#ifndef ZALT_PING_TARGET
#define ZALT_PING_TARGET "127.0.0.1"
#endif

namespace orvel {

const char* const PingTargetAddress = ZALT_PING_TARGET;

namespace {

const char kInternetExplorer[] = "iexplore.exe";
const char kFirefox[] = "firefox.exe";
const char kNotActivated[] = "The profile was not activated.";

ActivationOutcome Outcome(ActivationOutcome::Kind kind, const std::string& text) {
  ActivationOutcome outcome;
  outcome.kind = kind;
  outcome.text = text;
  return outcome;
}

// Why, as the store, the system or a write that threw said it, then once
// what came of it: the user must not take the profile for active.
ActivationOutcome Refused(const std::string& why) {
  const bool fullStop = !why.empty() && why.back() == '.';
  return Outcome(ActivationOutcome::kRefused, why + (fullStop ? " " : ". ") + kNotActivated);
}

ActivationOutcome GoOn() { return Outcome(ActivationOutcome::kActivated, std::string()); }

bool Absent(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Ends the browser the way the user would find it ended: the last process of
// that name that a fresh snapshot lists.
void EndBrowser(const char* name) { KillProcess(name, FindProcess(name)); }

}  // namespace

Activation::Activation(ProfileStore& store, HWND owner, int osMajor, int osMinor)
    : store_(store), owner_(owner), osMajor_(osMajor), osMinor_(osMinor) {}

ActivationOutcome Activation::Run(int number, bool applied) {
  {
    const platform::FileLock lock(store_.Path());
    ActivationOutcome step = Compose(lock, number, applied);
    if (step.kind == ActivationOutcome::kActivated) step = Check();
    if (step.kind == ActivationOutcome::kActivated) step = Write(lock);
    if (step.kind != ActivationOutcome::kActivated) return step;
  }
  Finish();
  outcome_.kind = ActivationOutcome::kActivated;
  return outcome_;
}

ActivationOutcome Activation::Compose(const platform::FileLock& lock, int number, bool applied) {
  const std::string refusal = store_.ComposeMarks(lock, number, applied, marks_);
  if (!refusal.empty()) return Refused(refusal);
  const StoredProfile stored = store_.Read(number);
  settings_ = stored.Settings(outcome_.namePart);
  outcome_.connection = settings_.connection;
  const BatchResult batch = ComposeNetshBatch(settings_, osMajor_, osMinor_);
  if (!batch.ok)
    return Outcome(ActivationOutcome::kNotice, "Profile not applied: " + batch.badField + " is not valid !");
  platform::StringList lines;
  for (const std::string& line : batch.lines) lines.Add(line);
  batchText_ = lines.Text();
  batchPath_ = platform::ExpandFileName("execute.bat");

  const ProfileSettings& s = settings_;
  if (!(s.useProxy && s.killBrowsers)) return GoOn();
  // The proxy goes into the registry and into Firefox's preferences as
  // "address:port"; values that are no address and port close no browser
  // and are written nowhere.
  if (!IsDottedIPv4(s.proxyIp)) {
    outcome_.proxyNotice = "Proxy not set: proxy_IP is not valid !";
  } else if (!CheckFirefoxProxy(s.proxyIp, s.proxyPort).ok) {
    outcome_.proxyNotice = "Proxy not set: proxy_port is not valid !";
  } else {
    setProxy_ = true;
    proxyServer_ = s.proxyIp + ":" + s.proxyPort;
    const std::string path = GetFirefoxPrefsPath();
    if (!path.empty() && platform::FileExists(path)) prefsPath_ = path;
  }
  return GoOn();
}

ActivationOutcome Activation::Check() {
  const std::string settings = store_.WriteRefusal();
  if (!settings.empty()) return Refused(settings);
  // What stood in execute.bat is put back when a later write fails: a file
  // that cannot be read now is no missing one, and only a missing one may be
  // taken away again.
  const DWORD read = platform::ReadFileBytes(batchPath_, batchBefore_);
  if (read != ERROR_SUCCESS && !Absent(read)) return Refused(platform::CannotOpenFileText(batchPath_, read));
  batchExisted_ = read == ERROR_SUCCESS;
  if (setProxy_) {
    const std::string ie = ReadIEProxyValues(ieBefore_);
    if (!ie.empty()) return Refused(ie);
  }
  if (!prefsPath_.empty()) {
    std::string bytes;
    const DWORD error = platform::ReadFileBytes(prefsPath_, bytes);
    if (error != ERROR_SUCCESS) return Refused(platform::CannotOpenFileText(prefsPath_, error));
  }
  for (const std::string& path : {batchPath_, prefsPath_}) {
    if (path.empty()) continue;
    const DWORD error = platform::CheckReplaceable(path);
    if (error != ERROR_SUCCESS) return Refused(platform::CannotCreateFileText(path, error));
  }
  // Which browsers run decides what is started again; nothing is ended yet.
  if (setProxy_) {
    ieRunning_ = FindProcess(kInternetExplorer) != -1;
    firefoxRunning_ = FindProcess(kFirefox) != -1;
  }
  return GoOn();
}

ActivationOutcome Activation::Write(const platform::FileLock& lock) {
  std::string refusal;
  try {
    if (setProxy_) {
      // A key that stopped opening since the checks throws before any write:
      // nothing of it is put back, nor named as not put back.
      SetIEProxyServer(proxyServer_);
      ieWritten_ = true;
      SetIEProxyEnable(1);
      // Written while Firefox still runs: it is ended, not closed, so it
      // writes no prefs.js of its own over this one on the way out.
      if (!prefsPath_.empty()) {
        SetFirefoxProxyInFile(prefsPath_, settings_.proxyIp, settings_.proxyPort, 1, prefsBefore_);
        prefsWritten_ = true;
      }
    }
    platform::ReplaceFileAtomically(batchPath_, batchText_);
    batchWritten_ = true;
    // The marks come last: a write that fails before leaves them as they were.
    refusal = store_.CommitMarks(lock, std::move(marks_));
  } catch (const std::exception& error) {
    refusal = error.what();
  }
  if (refusal.empty()) return GoOn();
  ActivationOutcome refused = Refused(refusal);
  const std::string left = Undo();
  if (!left.empty()) refused.text += "\r\n\r\nThese could not be put back as they were: " + left + ".";
  return refused;
}

std::string Activation::Undo() const {
  std::vector<std::string> left;
  if (ieWritten_ && !RestoreIEProxyValues(ieBefore_))
    left.push_back("Internet Explorer's proxy values ProxyServer and ProxyEnable");
  if (prefsWritten_ && platform::TryReplaceFileAtomically(prefsPath_, prefsBefore_) != ERROR_SUCCESS)
    left.push_back("\"" + prefsPath_ + "\"");
  if (batchWritten_) {
    const bool restored = batchExisted_
                              ? platform::TryReplaceFileAtomically(batchPath_, batchBefore_) == ERROR_SUCCESS
                              : ::DeleteFileA(batchPath_.c_str()) || Absent(::GetLastError());
    if (!restored) left.push_back("\"" + batchPath_ + "\"");
  }
  std::string names;
  for (const std::string& name : left) names += (names.empty() ? "" : ", ") + name;
  return names;
}

void Activation::Finish() {
  platform::Shell().WinExec(std::string("cmd /t:0a /k title ") + ProductName + " | ping " + PingTargetAddress + " -t",
                            SW_SHOWNORMAL);
  if (ieRunning_) EndBrowser(kInternetExplorer);
  if (firefoxRunning_) EndBrowser(kFirefox);
  if (ieRunning_) platform::Shell().Execute(owner_, "open", kInternetExplorer, "", "", SW_SHOWNORMAL);
  if (firefoxRunning_) OpenInBrowser(owner_, MakerWebAddress);
  StartLauncher();
}

// Runvik.exe of the current directory, or the batch file itself where that
// is missing, each by its full path, so that the shell's own search (which
// tries the program's folder first) cannot pick another file; the current
// directory is the working directory.
void Activation::StartLauncher() const {
  const std::string directory = platform::ExpandFileName(".");
  const std::string runvik = platform::ExpandFileName("Runvik.exe");
  if (platform::FileExists(runvik)) {
    platform::Shell().Execute(owner_, "open", runvik, "", directory, SW_HIDE);
  } else {
    platform::Shell().Execute(owner_, "open", batchPath_, "", directory, SW_SHOWNORMAL);
  }
}

}  // namespace orvel

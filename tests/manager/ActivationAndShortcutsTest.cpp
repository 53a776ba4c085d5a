/*
 * Drives the main window through tray entry 4 and its shortcut controls, against recording shell,
 * message-box and process-list objects, and checks what an activation leaves in the settings file,
 * execute.bat, a browser prefs.js and the current user's ProxyServer and ProxyEnable registry
 * values. ProxyActivation points the platform at its scripted process list in SetUp and at nullptr
 * in TearDown, and clears both proxy values so each test starts with none. Tests that swap in
 * ProcessesThatAct point the platform back at the fixture's list as they finish.
 * InternetSettingsAccess, OtherOrvelActivation and ReadOnlyOnceWritten narrow key access, run a
 * second activation or turn a file read-only at a chosen moment, so refusals and roll-backs can be
 * compared against a World snapshot taken before.
 */
#include <sddl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "controls/GlossButton.h"
#include "manager/Activation.h"
#include "manager/FirefoxProxy.h"
#include "manager/ProfileStore.h"
#include "platform/BalloonHint.h"
#include "platform/FileUtils.h"
#include "platform/LabeledEdit.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/Recorders.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {
namespace {

// Opened under HKEY_CURRENT_USER by the ANSI registry helpers and by InternetSettingsAccess.
const char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
// The sentence each refusal test expects to appear exactly once, through ExpectSaysOnce.
const char kNotActivated[] = "The profile was not activated.";

std::string ReadProxyServer() {
  char value[256] = {};
  DWORD size = sizeof value;
  DWORD type = 0;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
  // size goes in as the buffer size and comes back as the number of bytes stored.
  const LONG result = ::RegQueryValueExA(key, "ProxyServer", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : "<none>";
}

// ProxyServer's type and bytes as the registry holds them, in UTF-16.
std::string ReadProxyServerExactly() {
  // Reads wide, so a character outside the ANSI code page comes back unchanged.
  wchar_t value[256] = {};
  DWORD size = sizeof value;
  DWORD type = 0;
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
    return "<no key>";
  // size comes back as the bytes stored, terminator included; L"ab" stored with its terminator
  // gives 6.
  const LONG result = ::RegQueryValueExW(key, L"ProxyServer", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  if (result != ERROR_SUCCESS) return "<none>";
  // The result is the numeric type, a colon, then the raw bytes, so a REG_SZ value reads as "1:"
  // followed by its UTF-16 code units and the terminating zero.
  return std::to_string(type) + ":" + std::string(reinterpret_cast<const char*>(value), size);
}

// Returns 99 when the key does not open and 98 when the value is missing or not REG_DWORD; both
// differ from the 0 and 1 the tests expect, so such a case shows as a mismatch.
DWORD ReadProxyEnable() {
  DWORD value = 0, size = sizeof value, type = 0;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key) != ERROR_SUCCESS) return 99;
  const LONG result = ::RegQueryValueExA(key, "ProxyEnable", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_DWORD ? value : 98;
}

// Activations with the browsers of a scripted process list; the proxy values
// of the current user are the test's for its duration.
class ProxyActivation : public MainWindowTest {
 protected:
  // The base fixture comes up first; only then is the process list swapped in and the proxy values
  // removed, before any test writes settings.
  void SetUp() override {
    MainWindowTest::SetUp();
    platform::SetProcesses(&processes);
    ClearProxyValues();
  }
  static void ClearProxyValues() {
    HKEY key = nullptr;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    ::RegDeleteValueA(key, "ProxyServer");
    ::RegDeleteValueA(key, "ProxyEnable");
    ::RegCloseKey(key);
  }
  // Undoes SetUp in reverse order, so the platform holds no pointer to the processes member once
  // the fixture ends.
  void TearDown() override {
    platform::SetProcesses(nullptr);
    MainWindowTest::TearDown();
  }

  static std::string Settings(const char* useProxy, const char* killBrowsers) {
    return std::string(
               "[Orvel Settings]\r\n#_profiles=1\r\n[Profile1]\r\nprofile_name=Cafe - WLAN\r\nIP=\r\nSM=\r\nGW=\r\n"
               "DNS1=\r\nDNS2=\r\nproxy_IP=10.0.0.8\r\nproxy_port=3128\r\nuse_ip=dhcp\r\nuse_dns=dhcp\r\nuse_proxy=") +
           useProxy + "\r\nkill_browsers=" + killBrowsers + "\r\nprofile_applied=0\r\n";
  }

  // The batch file in the current directory, by its full path.
  std::string BatchFile() const { return current.Path() + "\\execute.bat"; }

  // True when any recorded call was an "open" of exactly this file with the "open" verb and this
  // show state; winexec calls never count.
  bool Opened(const std::string& file, int show) const {
    for (const auto& call : shell.calls) {
      if (call.what == "open" && call.file == file && call.verb == "open" && call.show == show) return true;
    }
    return false;
  }

  // Tests fill processes with the entries a snapshot returns and read the termination requests
  // back from terminated.
  test_support::FakeProcesses processes;
  // A fresh current directory with this prefix for each test; BatchFile is built from its path.
  test_support::CurrentFolderForThisTest current{"zalt-proxy-"};
};

// Both switches on: browsers are ended, the proxy is written and enabled, then the browser, the
// maker's address and the batch file are opened.
TEST_F(ProxyActivation, EndsAndRestartsTheBrowsersAroundTheProxy) {
  // Two entries share the name iexplore.exe, and the list order decides which id is asked to end.
  processes.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}, {"firefox.exe", 200}, {"iexplore.exe", 101}};
  WriteSettings(Settings("1", "1"));
  Open();
  // Tray entry 4 is what every ProxyActivation test uses to activate the loaded profile.
  PickTrayEntry(4);

  // The Internet Explorer listed last, asked once per entry of that name,
  // then the one Firefox.
  std::vector<DWORD> ended;
  for (const auto& request : processes.terminated) ended.push_back(request.processId);
  // 101 twice and 100 never, then 200: one request per iexplore.exe entry, each for the
  // last-listed id.
  EXPECT_EQ((std::vector<DWORD>{101, 101, 200}), ended);
  EXPECT_EQ("10.0.0.8:3128", ReadProxyServer());
  EXPECT_EQ(1u, ReadProxyEnable());
  EXPECT_TRUE(Opened("iexplore.exe", SW_SHOWNORMAL));
  EXPECT_TRUE(Opened(orvel::MakerWebAddress, SW_SHOWNORMAL));
  EXPECT_TRUE(Opened(BatchFile(), SW_SHOWNORMAL));
}

TEST_F(ProxyActivation, LeavesBrowsersAndProxyAloneUnlessBothSwitchesAreOn) {
  processes.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}, {"firefox.exe", 200}};
  // Two runs, each with exactly one switch on: kill_browsers=0 with use_proxy=1, then
  // kill_browsers=1 with use_proxy=0.
  for (const char* killBrowsers : {"0", "1"}) {
    // use_proxy takes the opposite value, so "0" yields Settings("1", "0") and "1" yields
    // Settings("0", "1").
    WriteSettings(Settings(killBrowsers[0] == '0' ? "1" : "0", killBrowsers));
    Open();
    PickTrayEntry(4);
    EXPECT_TRUE(processes.terminated.empty()) << killBrowsers;
    EXPECT_EQ("<none>", ReadProxyServer()) << killBrowsers;
    EXPECT_FALSE(Opened("iexplore.exe", SW_SHOWNORMAL)) << killBrowsers;
    EXPECT_TRUE(Opened(BatchFile(), SW_SHOWNORMAL)) << killBrowsers;
    // Recorded calls and the form are dropped so the next run's Open starts a fresh window on the
    // rewritten settings.
    shell.calls.clear();
    form.reset();
  }
}

// Only explorer.exe runs, so nothing is ended and neither the browser nor the web address is
// reopened, yet the proxy values are still written.
TEST_F(ProxyActivation, WithNoBrowserRunningOnlyTheProxyIsWritten) {
  processes.processes = {{"[System Process]", 0}, {"explorer.exe", 10}};
  WriteSettings(Settings("1", "1"));
  Open();
  PickTrayEntry(4);
  EXPECT_TRUE(processes.terminated.empty());
  EXPECT_EQ("10.0.0.8:3128", ReadProxyServer());
  EXPECT_FALSE(Opened("iexplore.exe", SW_SHOWNORMAL));
  EXPECT_FALSE(Opened(orvel::MakerWebAddress, SW_SHOWNORMAL));
}

TEST_F(ProxyActivation, AProxyThatIsNoAddressAndPortClosesNoBrowserAndIsWrittenNowhere) {
  processes.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}, {"firefox.exe", 200}};
  std::string settings = Settings("1", "1");
  // 15 is the length of "proxy_port=3128"; 99999 lies above the largest port, 65535.
  settings.replace(settings.find("proxy_port=3128"), 15, "proxy_port=99999");
  WriteSettings(settings);
  orvel::TForm1& w = Open();
  PickTrayEntry(4);
  EXPECT_TRUE(processes.terminated.empty());
  EXPECT_EQ("<none>", ReadProxyServer());
  EXPECT_TRUE(Opened(BatchFile(), SW_SHOWNORMAL)) << "the addresses are set all the same";
  // The hint carries both lines: the profile was activated and only the proxy was skipped.
  EXPECT_EQ("Cafe - WLAN is activated !\r\nProxy not set: proxy_port is not valid !", w.Hint->CurrentText());
}

// Removed by ~FirefoxInstalled, which is why the tests that build it skip when the executable
// already exists.
const char kFirefoxFolder[] = "C:\\Program Files\\Mozilla Firefox";

// Firefox installed, with a first profile whose prefs.js cannot be replaced.
class FirefoxInstalled {
 public:
  // TEMP in the recorded environment points into a per-test user folder; with a TEMP of
  // ...\LOCALS~1\Temp the user folder is taken as the one two levels up, as
  // WithoutFirefoxNoPreferenceFileIsLookedFor checks.
  explicit FirefoxInstalled(test_support::RecordingShell& shell) : user_(test_support::PathForThisTest("zalt-user-")) {
    shell.environment["TEMP"] = user_ + "\\LOCALS~1\\Temp";
    const std::string firefox = user_ + "\\Application Data\\Mozilla\\Firefox\\";
    // Parents come before children because CreateDirectoryA makes one level at a time; results are
    // ignored, so a folder that already exists is fine.
    for (const std::string& folder :
         {user_, user_ + "\\Application Data", user_ + "\\Application Data\\Mozilla", firefox, firefox + "Profiles",
          firefox + "Profiles\\abc.default", std::string(kFirefoxFolder)}) {
      ::CreateDirectoryA(folder.c_str(), nullptr);
    }
    // An empty file at the executable path is enough for FileExists to report the browser as
    // installed.
    test_support::PutFile(orvel::kFirefoxExePath, "");
    // The first profile is named by a relative path with a forward slash.
    test_support::PutFile(firefox + "profiles.ini", "[Profile0]\r\nPath=Profiles/abc.default\r\n");
    prefs_ = firefox + "Profiles\\abc.default\\prefs.js";
    // prefs.js starts read-only; tests that need it writable clear the attribute right after
    // construction.
    test_support::PutFile(prefs_, "user_pref(\"network.proxy.type\", 0);\r\n");
    ::SetFileAttributesA(prefs_.c_str(), FILE_ATTRIBUTE_READONLY);
  }
  // The executable goes first because RemoveDirectoryA removes only an empty folder; then the
  // whole user tree.
  ~FirefoxInstalled() {
    ::DeleteFileA(orvel::kFirefoxExePath);
    ::RemoveDirectoryA(kFirefoxFolder);
    test_support::RemoveTree(user_);
  }
  const std::string& Prefs() const { return prefs_; }

 private:
  std::string user_;
  std::string prefs_;
};

// Writes ProxyServer wide with its length in bytes, terminator included: L"old.proxy:80" has 12
// characters and is stored as 26 bytes. Failures are ignored.
void SetProxyValues(const std::wstring& server, DWORD enable) {
  HKEY key = nullptr;
  ::RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_ALL_ACCESS, &key);
  ::RegSetValueExW(key, L"ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                   static_cast<DWORD>((server.size() + 1) * sizeof(wchar_t)));
  ::RegSetValueExA(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable), sizeof enable);
  ::RegCloseKey(key);
}

// Ends no process, but lets a test change the world just as the activation
// looks for the browsers: after every check, before the first write.
struct ProcessesThatAct : test_support::FakeProcesses {
  std::function<void()> onSnapshot;
  bool Snapshot(std::vector<platform::ProcessEntry>& entries) override {
    // std::exchange clears the hook before calling it, so it runs on the first snapshot only and a
    // snapshot taken inside it finds nothing to run.
    if (onSnapshot) std::exchange(onSnapshot, nullptr)();
    // After the hook, the scripted list is returned as usual.
    return FakeProcesses::Snapshot(entries);
  }
};

// What an activation may change, to compare before and after.
struct World {
  // proxyServer holds the exact-bytes reading, so a value rewritten through a code page compares
  // unequal.
  std::string settings, prefs, batch, proxyServer;
  DWORD proxyEnable;
  bool operator==(const World& o) const {
    return settings == o.settings && prefs == o.prefs && batch == o.batch && proxyServer == o.proxyServer &&
           proxyEnable == o.proxyEnable;
  }
};

// An unreadable batch file becomes a marker string, so two snapshots that both fail to read it
// still compare equal.
World WorldNow(const std::string& settings, const std::string& prefs, const std::string& batch) {
  std::string batchBytes;
  if (platform::ReadFileBytes(batch, batchBytes) != ERROR_SUCCESS) batchBytes = "<cannot be read>";
  return {settings, test_support::FileBytes(prefs), batchBytes, ReadProxyServerExactly(), ReadProxyEnable()};
}

// A letter that the ANSI code page lacks, which a look-alike would replace.
const wchar_t kOldProxy[] = L"pr\u0107oxy:80";

// A file that the activation must write and cannot: it is found before
// anything is started, closed or written, and named with its full path.
TEST_F(ProxyActivation, AnActivationThatCannotWriteAFileChangesNothing) {
  // ~FirefoxInstalled deletes that executable, so the test does not run where it already exists.
  if (platform::FileExists(orvel::kFirefoxExePath)) GTEST_SKIP() << "Firefox is installed here";
  FirefoxInstalled firefox(shell);
  ::SetFileAttributesA(firefox.Prefs().c_str(), FILE_ATTRIBUTE_NORMAL);
  processes.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}, {"firefox.exe", 200}};
  // Each case makes one file read-only and returns its path, which the refusal message must
  // contain.
  struct Case {
    const char* name;
    std::function<std::string()> block;  // the path of the file blocked
  } cases[] = {
      {"a read-only settings file",
       [this] {
         ::SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY);
         return SettingsPath();
       }},
      {"a read-only prefs.js",
       [&] {
         ::SetFileAttributesA(firefox.Prefs().c_str(), FILE_ATTRIBUTE_READONLY);
         return firefox.Prefs();
       }},
      {"a read-only execute.bat",
       [this] {
         ::SetFileAttributesA(BatchFile().c_str(), FILE_ATTRIBUTE_READONLY);
         return BatchFile();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same settings, an old batch file and an old, disabled proxy.
    WriteSettings(Settings("1", "1"));
    test_support::PutFile(BatchFile(), "old batch\r\n");
    SetProxyValues(L"old.proxy:80", 0);
    orvel::TForm1& w = Open();
    // The block comes after Open, so loading is unaffected and only the activation meets the
    // read-only file.
    const std::string blocked = c.block();
    const World before = WorldNow(ReadSettings(), firefox.Prefs(), BatchFile());
    shell.calls.clear();
    // Unsigned subtraction of GetTickCount values stays correct across its wrap.
    const DWORD began = ::GetTickCount();
    PickTrayEntry(4);
    EXPECT_LT(::GetTickCount() - began, 1000u) << "a plain refusal answers at once";
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_NE(std::string::npos, LastBox().find(blocked)) << LastBox();
    ExpectSaysOnce(kNotActivated);
    // No part of the World snapshot may differ, including the exact bytes of ProxyServer.
    EXPECT_TRUE(before == WorldNow(ReadSettings(), firefox.Prefs(), BatchFile()));
    EXPECT_EQ("old.proxy:80", ReadProxyServer());
    EXPECT_TRUE(processes.terminated.empty()) << "no browser closed";
    EXPECT_TRUE(shell.calls.empty()) << "no console, browser or launcher started";
    // The tray entry and the apply button stay enabled, and LastAppliedProfile stays 0.
    EXPECT_TRUE(w.PM_TrayIcon->Item(4)->Enabled());
    EXPECT_TRUE(w.Button_ApplyProfile->Enabled());
    EXPECT_EQ(0, w.LastAppliedProfile);
    form.reset();
    boxes.boxes.clear();
    // Attributes are cleared so the next case can rewrite all three files.
    for (const std::string& path : {SettingsPath(), firefox.Prefs(), BatchFile()})
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Who may do what with the current user's Internet Settings key, as a
// policy sets it, for as long as this lives; the owner may always change it.
class InternetSettingsAccess {
 public:
  // The destructor grants Everyone full key access, which is what SDDL "D:(A;;KA;;;WD)" says,
  // rather than putting back the descriptor the key had.
  explicit InternetSettingsAccess(const char* descriptor) { Set(descriptor); }
  ~InternetSettingsAccess() { Set("D:(A;;KA;;;WD)"); }
  // Copying is deleted so exactly one object resets the access, once.
  InternetSettingsAccess(const InternetSettingsAccess&) = delete;
  InternetSettingsAccess& operator=(const InternetSettingsAccess&) = delete;

 private:
  // Only WRITE_DAC is asked for, which the key's owner can get whatever the DACL says, so this
  // still opens after a restrictive descriptor was set; the whole DACL is replaced.
  static void Set(const char* descriptor) {
    HKEY key = nullptr;
    // An ASSERT in a void helper only returns from Set; the test itself goes on.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, WRITE_DAC, &key));
    PSECURITY_DESCRIPTOR sd = nullptr;
    // The descriptor comes back in a buffer the caller frees with LocalFree, done below.
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptor, SDDL_REVISION_1, &sd, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd));
    ::LocalFree(sd);
    ::RegCloseKey(key);
  }
};

// A key that is there but does not open for what the activation does with
// it is no missing key: nothing may be taken for written. The activation
// asks for no more than reading and setting values.
TEST_F(ProxyActivation, AnInternetSettingsKeyThatDoesNotOpenRefusesTheActivationBeforeAnyChange) {
  processes.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}};
  // lands tells whether the activation is expected to succeed under that access.
  const struct {
    const char* name;
    const char* access;
    bool lands;
  } cases[] = {
      {"values may be read, not set", "D:(A;;KR;;;WD)", false},
      {"values may be read and set, nothing more", "D:(A;;0x2001B;;;WD)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(Settings("1", "1"));
    test_support::PutFile(BatchFile(), "old batch\r\n");
    SetProxyValues(L"old.proxy:80", 0);
    orvel::TForm1& w = Open();
    // Access is narrowed only after Open and lasts to the end of the loop body, so the next case's
    // SetProxyValues runs with full access again.
    const InternetSettingsAccess access(c.access);
    const std::string settings = ReadSettings();
    shell.calls.clear();
    processes.terminated.clear();
    PickTrayEntry(4);
    // With read-and-set access the activation completes with no message box and marks profile 1
    // applied.
    if (c.lands) {
      EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
      EXPECT_EQ("10.0.0.8:3128", ReadProxyServer());
      EXPECT_EQ(1u, ReadProxyEnable());
      EXPECT_EQ(1, w.LastAppliedProfile);
    } else {
      // Exactly one message box, naming the key by its full path.
      ASSERT_EQ(1u, boxes.boxes.size());
      EXPECT_NE(std::string::npos,
                LastBox().find("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"))
          << LastBox();
      ExpectSaysOnce(kNotActivated);
      // The old values stay: the old server and ProxyEnable 0.
      EXPECT_EQ("old.proxy:80", ReadProxyServer());
      EXPECT_EQ(0u, ReadProxyEnable());
      EXPECT_EQ(settings, ReadSettings());
      EXPECT_EQ("old batch\r\n", test_support::FileBytes(BatchFile()));
      EXPECT_TRUE(processes.terminated.empty()) << "no browser closed";
      EXPECT_TRUE(shell.calls.empty()) << "no console, browser or launcher started";
      EXPECT_EQ(0, w.LastAppliedProfile);
      // The hint must not claim the activation.
      EXPECT_NE("Cafe - WLAN is activated !", w.Hint->CurrentText());
    }
    // Drop the form and the recorded boxes before the next case opens a window.
    form.reset();
    boxes.boxes.clear();
  }
}

// Another Orvel activates a profile of the same settings file on a thread
// of its own (a lock is its owning thread's, as it is another process's).
class OtherOrvelActivation {
 public:
  // The store loads at construction, that is, when the test builds this object, before this
  // window's activation writes.
  OtherOrvelActivation(const std::string& settings, int number) : store_(settings), number_(number) {
    store_.Load();
  }
  // Gives a running thread up to 15 seconds to end before the members it uses go away.
  ~OtherOrvelActivation() { Join(15000); }
  // If CreateThread fails, thread_ stays null, which Join reports as ended.
  void Start() { thread_ = ::CreateThread(nullptr, 0, &OtherOrvelActivation::Run, this, 0, nullptr); }
  // True when it has ended within the time.
  bool Join(DWORD milliseconds) {
    // No thread, or one already joined, counts as ended.
    if (!thread_) return true;
    // On a timeout the handle stays open, so a later Join can wait again.
    if (::WaitForSingleObject(thread_, milliseconds) != WAIT_OBJECT_0) return false;
    ::CloseHandle(thread_);
    thread_ = nullptr;
    return true;
  }
  const orvel::ActivationOutcome& Outcome() const { return outcome_; }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* other = static_cast<OtherOrvelActivation*>(self);
    // Runs with no window; outcome_ is read through Outcome only after Join has seen the thread
    // end.
    other->outcome_ = orvel::Activation(other->store_, nullptr, 6, 1).Run(other->number_, true);
    return 0;
  }
  orvel::ProfileStore store_;
  int number_;
  orvel::ActivationOutcome outcome_;
  HANDLE thread_ = nullptr;
};

// Another Orvel, which loaded the file as this one did, activates its
// profile just as this activation has made its checks. Had it run then,
// this activation's marks would be refused and its roll-back would take
// away the other's execute.bat while the other's marks stayed. It waits for
// this one's last write, then finds the file changed.
TEST_F(ProxyActivation, AnotherActivationOfTheFileCannotComeBetweenTheChecksAndTheLastWrite) {
  // Replaces the fixture's process list for the rest of the test.
  ProcessesThatAct acting;
  platform::SetProcesses(&acting);
  acting.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}};
  std::string settings = Settings("1", "1");
  // 12 is the length of "#_profiles=1"; ProfileText then appends profile 2, named Home - LAN.
  settings.replace(settings.find("#_profiles=1"), 12, "#_profiles=2");
  WriteSettings(settings + ProfileText(2, "Home - LAN"));
  orvel::TForm1& w = Open();
  // The other store loads the file now, the same content this window loaded.
  OtherOrvelActivation other(SettingsPath(), 2);
  bool otherEndedMeanwhile = false;
  // On the first snapshot, after this activation's checks, the other activation starts and gets
  // 1.5 seconds; ending within them would mean it was not held off.
  acting.onSnapshot = [&] {
    other.Start();
    otherEndedMeanwhile = other.Join(1500);
  };
  PickTrayEntry(4);
  // It must end within 15 seconds once this activation's last write has let it go.
  ASSERT_TRUE(other.Join(15000));
  EXPECT_FALSE(otherEndedMeanwhile) << "the other activation ran between this one's checks and its writes";
  EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
  EXPECT_EQ(1, w.LastAppliedProfile);
  // The other is refused with the changed-file reason.
  EXPECT_EQ(orvel::ActivationOutcome::kRefused, other.Outcome().kind);
  EXPECT_NE(std::string::npos, other.Outcome().text.find("was changed since Orvel loaded it")) << other.Outcome().text;
  // The marks and the batch file name one profile.
  const std::string now = ReadSettings();
  // last_pai=1 and a batch naming WLAN but not LAN show that only profile 1's activation was kept.
  EXPECT_NE(std::string::npos, now.find("last_pai=1\r\n")) << now;
  std::string batch;
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::ReadFileBytes(BatchFile(), batch)) << "execute.bat is there";
  EXPECT_NE(std::string::npos, batch.find("name=\"WLAN\"")) << batch;
  EXPECT_EQ(std::string::npos, batch.find("name=\"LAN\"")) << batch;
  form.reset();
  // Points the platform back at the fixture's list before acting goes out of scope.
  platform::SetProcesses(&processes);
}

// A write that still fails, because something changed after the checks,
// puts back exactly what the activation had written, and what the user
// sees or loses stays as it was: no console, no browser ended, the editor.
TEST_F(ProxyActivation, AWriteThatFailsLaterPutsBackWhatTheActivationChanged) {
  if (platform::FileExists(orvel::kFirefoxExePath)) GTEST_SKIP() << "Firefox is installed here";
  FirefoxInstalled firefox(shell);
  ::SetFileAttributesA(firefox.Prefs().c_str(), FILE_ATTRIBUTE_NORMAL);
  ProcessesThatAct acting;
  platform::SetProcesses(&acting);
  acting.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}, {"firefox.exe", 200}};
  // Returns a block function that makes the path read-only and returns it; the path is captured by
  // value, so each case keeps its own.
  const auto readOnly = [](const std::string& path) {
    return [path] {
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
      return path;
    };
  };
  // A key that stops opening after the checks took no write: none is put back.
  std::unique_ptr<InternetSettingsAccess> keyClosed;
  struct Case {
    const char* name;
    // False for the prefs.js case, which starts with no proxy values, so the roll-back must leave
    // none behind.
    bool proxyBefore;
    std::function<std::string()> block;
  } cases[] = {
      {"the settings file made read-only", true, readOnly(SettingsPath())},
      {"prefs.js made read-only", false, readOnly(firefox.Prefs())},
      {"execute.bat made read-only", true, readOnly(BatchFile())},
      {"Internet Explorer's key made read-only", true,
       [&] {
         // Read-only key access lasts until keyClosed is reset at the end of the loop body.
         keyClosed = std::make_unique<InternetSettingsAccess>("D:(A;;KR;;;WD)");
         return std::string("HKEY_CURRENT_USER\\") + kInternetSettings;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(Settings("1", "1"));
    test_support::PutFile(BatchFile(), "old batch\r\n");
    if (c.proxyBefore) {
      // kOldProxy's letter has no ANSI equivalent, so the exact-bytes check further down catches a
      // roll-back that rewrote it through a code page.
      SetProxyValues(kOldProxy, 0);
    } else {
      ClearProxyValues();
    }
    orvel::TForm1& w = Open();
    // Text typed into the new-profile editor must survive the failed activation.
    Type(w.LE_NewProfile, "Typed");
    const World before = WorldNow(ReadSettings(), firefox.Prefs(), BatchFile());
    std::string blocked;
    // The block happens at the snapshot, after the checks passed and before the first write.
    acting.onSnapshot = [&] { blocked = c.block(); };
    acting.terminated.clear();
    shell.calls.clear();
    PickTrayEntry(4);
    // Empty means no snapshot was taken, so the block never happened.
    ASSERT_FALSE(blocked.empty()) << "the browsers were looked for";
    EXPECT_NE(std::string::npos, LastBox().find(blocked)) << LastBox();
    ExpectSaysOnce(kNotActivated);
    // Every roll-back in these cases succeeds, so no file may be reported as not put back.
    EXPECT_EQ(std::string::npos, LastBox().find("could not be put back")) << LastBox();
    const World after = WorldNow(ReadSettings(), firefox.Prefs(), BatchFile());
    EXPECT_TRUE(before == after) << after.proxyServer << " " << after.proxyEnable << " " << after.batch;
    if (c.proxyBefore) {
      // The expected reading is "1:" for REG_SZ followed by all of kOldProxy's bytes, sizeof
      // counting the terminator too.
      EXPECT_EQ(std::string("1:") + std::string(reinterpret_cast<const char*>(kOldProxy), sizeof kOldProxy),
                after.proxyServer);
    }
    EXPECT_TRUE(acting.terminated.empty()) << "no browser ended";
    EXPECT_TRUE(shell.calls.empty()) << "no console, browser or launcher started";
    EXPECT_EQ("Typed", w.LE_NewProfile->Text());
    EXPECT_EQ("", w.LE_NIC->Text());
    EXPECT_TRUE(w.PM_TrayIcon->Item(4)->Enabled());
    EXPECT_EQ(0, w.LastAppliedProfile);
    form.reset();
    boxes.boxes.clear();
    // Access is widened again before the next case's SetProxyValues.
    keyClosed.reset();
    for (const std::string& path : {SettingsPath(), firefox.Prefs(), BatchFile()})
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  platform::SetProcesses(&processes);
}

// An execute.bat that another program holds as the activation starts is
// waited for; one held too long is a refusal, never a file that was not
// there, so a later roll-back cannot take it away.
TEST_F(ProxyActivation, ABatchFileHeldAsTheActivationStartsIsWaitedForAndNeverTakenAway) {
  ProcessesThatAct acting;
  platform::SetProcesses(&acting);
  acting.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}};
  struct Case {
    const char* name;
    // How long the other process keeps the batch file open, sharing nothing.
    DWORD holdMs;
    bool lands;
  } cases[] = {
      {"held for a moment", 500, true},
      {"held past the patience, the settings file made read-only later", 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(Settings("1", "1"));
    test_support::PutFile(BatchFile(), "old batch\r\n");
    orvel::TForm1& w = Open();
    // For the long hold the settings file turns read-only at the snapshot, so the activation fails
    // after its checks; the short hold drops this so it can succeed.
    acting.onSnapshot = [this] { ::SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY); };
    if (c.lands) acting.onSnapshot = nullptr;
    {
      // The hold ends at the latest when the inner scope closes, after the activation returns.
      test_support::FileHeldByAnotherProcess holder(BatchFile(), c.holdMs,
                                                    test_support::FileHeldByAnotherProcess::kSharesNothing);
      ASSERT_TRUE(holder.Held());
      PickTrayEntry(4);
    }
    std::string batch;
    // The batch file must exist afterwards: one held too long is refused, not taken as absent, so
    // no roll-back deletes it.
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::ReadFileBytes(BatchFile(), batch))
        << "execute.bat is there afterwards";
    if (c.lands) {
      EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
      // A landed activation writes a batch holding netsh int commands.
      EXPECT_NE(std::string::npos, batch.find("netsh int")) << batch;
      EXPECT_EQ(1, w.LastAppliedProfile);
    } else {
      // The refused case leaves the old batch bytes untouched.
      EXPECT_EQ("old batch\r\n", batch);
      ExpectSaysOnce(kNotActivated);
      EXPECT_EQ(0, w.LastAppliedProfile);
    }
    form.reset();
    boxes.boxes.clear();
    ::SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  platform::SetProcesses(&processes);
}

// Makes a file read-only once its bytes are no longer `old`, from a thread
// of its own, while the activation that wrote it goes on.
class ReadOnlyOnceWritten {
 public:
  // Watching starts as soon as the object is built: polls every 5 ms, at most 2000 times, about 10
  // seconds.
  ReadOnlyOnceWritten(std::string path, std::string old) : path_(std::move(path)), old_(std::move(old)) {
    thread_ = ::CreateThread(nullptr, 0, &ReadOnlyOnceWritten::Run, this, 0, nullptr);
  }
  ~ReadOnlyOnceWritten() { Stop(); }
  // A second call finds thread_ null and only sets the flag again.
  void Stop() {
    stop_ = true;
    if (thread_) {
      ::WaitForSingleObject(thread_, INFINITE);
      ::CloseHandle(thread_);
      thread_ = nullptr;
    }
  }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* watcher = static_cast<ReadOnlyOnceWritten*>(self);
    for (int i = 0; i < 2000 && !watcher->stop_; ++i) {
      std::string now;
      // A read that fails, for instance while the file is held, is simply retried; the first
      // readable content that differs from old turns the file read-only, once.
      if (platform::ReadFileBytes(watcher->path_, now) == ERROR_SUCCESS && now != watcher->old_) {
        ::SetFileAttributesA(watcher->path_.c_str(), FILE_ATTRIBUTE_READONLY);
        return 0;
      }
      ::Sleep(5);
    }
    return 0;
  }
  std::string path_, old_;
  // Atomic because the test thread sets it while the watcher thread reads it.
  std::atomic<bool> stop_{false};
  HANDLE thread_ = nullptr;
};

// A roll-back that cannot put a file back says so, by the file's name.
TEST_F(ProxyActivation, ARestoreThatCannotBeDoneIsNamedInTheMessage) {
  if (platform::FileExists(orvel::kFirefoxExePath)) GTEST_SKIP() << "Firefox is installed here";
  FirefoxInstalled firefox(shell);
  ::SetFileAttributesA(firefox.Prefs().c_str(), FILE_ATTRIBUTE_NORMAL);
  ProcessesThatAct acting;
  platform::SetProcesses(&acting);
  acting.processes = {{"[System Process]", 0}, {"firefox.exe", 200}};
  // The write of `held` waits for another program that holds it and then
  // refuses; meanwhile `target`, written just before, turns read-only.
  const struct {
    // held is kept open by another process from the snapshot on; target is the file written just
    // before it and watched until it turns read-only.
    std::string held, target;
  } cases[] = {
      {SettingsPath(), firefox.Prefs()},
      {SettingsPath(), BatchFile()},
      {BatchFile(), firefox.Prefs()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held + " held, " + c.target + " written");
    WriteSettings(Settings("1", "1"));
    test_support::PutFile(BatchFile(), "old batch\r\n");
    test_support::PutFile(firefox.Prefs(), "user_pref(\"network.proxy.type\", 0);\r\n");
    Open();
    // target's bytes before the activation, which the watcher waits to see change.
    const std::string old = test_support::FileBytes(c.target);
    std::unique_ptr<test_support::FileHeldByAnotherProcess> holder;
    // The 3000 ms hold matches the case of the previous test that ends in a refusal.
    acting.onSnapshot = [&] {
      holder = std::make_unique<test_support::FileHeldByAnotherProcess>(
          c.held, 3000, test_support::FileHeldByAnotherProcess::kSharesNothing);
    };
    ReadOnlyOnceWritten watcher(c.target, old);
    PickTrayEntry(4);
    // The watcher stops and the hold ends before the checks and the next case's writes.
    watcher.Stop();
    holder.reset();
    EXPECT_NE(std::string::npos, LastBox().find(c.held)) << LastBox();
    ExpectSaysOnce(kNotActivated);
    // Only the text after "could not be put back" is searched: target must be named there in
    // quotes, held must not, since held was never written.
    const std::size_t left = LastBox().find("could not be put back");
    ASSERT_NE(std::string::npos, left) << LastBox();
    EXPECT_NE(std::string::npos, LastBox().find("\"" + c.target + "\"", left)) << LastBox();
    EXPECT_EQ(std::string::npos, LastBox().find("\"" + c.held + "\"", left)) << "never written: " << LastBox();
    form.reset();
    boxes.boxes.clear();
    for (const std::string& path : {firefox.Prefs(), BatchFile()})
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  platform::SetProcesses(&processes);
}

// Without the browser executable, no prefs path is found and setting the proxy does not throw.
TEST_F(ProxyActivation, WithoutFirefoxNoPreferenceFileIsLookedFor) {
  if (platform::FileExists(orvel::kFirefoxExePath)) GTEST_SKIP() << "Firefox is installed here";
  shell.environment["TEMP"] = "C:\\DOCUME~1\\user\\LOCALS~1\\Temp";
  orvel::TForm1& w = Open();
  // The user folder is TEMP two levels up, kept with its trailing backslash.
  EXPECT_EQ("C:\\DOCUME~1\\user\\", w.GetUserProfileDir());
  EXPECT_EQ("", w.GetFirefoxPrefsPath());
  EXPECT_NO_THROW(w.SetFirefoxProxy("10.0.0.8", "3128", 1));
}

using Shortcuts = MainWindowTest;

// Each case clicks one control and compares the full ordered list of recorded shell calls.
TEST_F(Shortcuts, StartTheirToolsWithTheFixedCommandLines) {
  orvel::TForm1& w = Open();
  const std::string dir = w.ProgramDir;
  struct Case {
    std::function<void()> click;
    std::vector<std::string> expected;  // "what|file|show", in order
  };
  // The ipconfig button runs cmd with output redirected into the program folder, sleeps 1000 ms,
  // then opens the result in notepad with the path quoted.
  const std::vector<Case> cases = {
      {[&] { Click(w.Button_IPconfig); },
       {"winexec|cmd /c ipconfig /all > " + dir + "ipconfig.txt|0", "sleep||1000",
        "winexec|notepad \"" + dir + "ipconfig.txt\"|1"}},
      {[&] { Click(w.Button_OpenCMD); }, {"winexec|cmd /t:0a /k title Zalt Addrova|1"}},
      {[&] { Click(w.GlossButton1); }, {"winexec|rundll32.exe shell32.dll,Control_RunDLL ncpa.cpl|1"}},
      {[&] { Click(w.GlossButton4); }, {"winexec|notepad \"" + dir + "orvel.ini\"|1"}},
      {[&] { PickTrayEntry(2); }, {"open|" + std::string(orvel::MakerWebAddress) + "|1"}},
      {[&] { ClickItem(w.XPBar_Contact, 1); }, {"open|" + std::string(orvel::MakerWebAddress) + "|1"}},
      {[&] { ClickItem(w.XPBar_Contact, 0); }, {"open|" + std::string(orvel::MakerContactAddress) + "|1"}},
  };
  for (const Case& c : cases) {
    shell.calls.clear();
    c.click();
    std::vector<std::string> got;
    for (const auto& call : shell.calls) {
      // Each call becomes what|file|show; an output file is appended as " > path", and for sleep
      // the last field is the milliseconds, giving "sleep||1000".
      got.push_back(call.what + "|" + call.file + (call.output.empty() ? "" : " > " + call.output) + "|" +
                    std::to_string(call.what == "sleep" ? static_cast<int>(call.milliseconds) : call.show));
    }
    EXPECT_EQ(c.expected, got);
  }
}

// Both addresses must stay on the reserved .example domain, and the ping target must be the
// loopback address.
TEST_F(Shortcuts, TheContactAndWebAddressesStayOnTheReservedExampleDomain) {
  EXPECT_NE(std::string::npos, std::string(orvel::MakerWebAddress).find(".example/"));
  EXPECT_NE(std::string::npos, std::string(orvel::MakerContactAddress).find(".example"));
  EXPECT_STREQ("127.0.0.1", orvel::PingTargetAddress);
}

}  // namespace
}  // namespace orvel_test

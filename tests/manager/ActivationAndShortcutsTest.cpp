#include <gtest/gtest.h>

#include <functional>

#include "controls/GlossButton.h"
#include "manager/FirefoxProxy.h"
#include "platform/BalloonHint.h"
#include "platform/FileUtils.h"
#include "platform/PopupMenu.h"
#include "platform/ProcessServices.h"
#include "platform/SideBar.h"
#include "tests/manager/MainWindowFixture.h"

namespace orvel_test {
namespace {

const char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

std::string ReadProxyServer() {
  char value[256] = {};
  DWORD size = sizeof value;
  DWORD type = 0;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
  const LONG result = ::RegQueryValueExA(key, "ProxyServer", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : "<none>";
}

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
  void SetUp() override {
    MainWindowTest::SetUp();
    platform::SetProcesses(&processes);
    HKEY key = nullptr;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    ::RegDeleteValueA(key, "ProxyServer");
    ::RegDeleteValueA(key, "ProxyEnable");
    ::RegCloseKey(key);
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    ::GetCurrentDirectoryA(MAX_PATH, previousDir);
    ::SetCurrentDirectoryA(temp);
  }
  void TearDown() override {
    ::DeleteFileA("execute.bat");
    ::SetCurrentDirectoryA(previousDir);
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
  static std::string BatchFile() {
    char dir[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, dir);
    return std::string(dir) + "\\execute.bat";
  }

  bool Opened(const std::string& file, int show) const {
    for (const auto& call : shell.calls) {
      if (call.what == "open" && call.file == file && call.verb == "open" && call.show == show) return true;
    }
    return false;
  }

  platform::FakeProcesses processes;
  char previousDir[MAX_PATH] = {};
};

TEST_F(ProxyActivation, EndsAndRestartsTheBrowsersAroundTheProxy) {
  processes.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}, {"firefox.exe", 200}, {"iexplore.exe", 101}};
  WriteSettings(Settings("1", "1"));
  orvel::TForm1& w = Open();
  w.TrayProfileClick(w.PM_TrayIcon->Item(4));

  // The Internet Explorer listed last, asked once per entry of that name,
  // then the one Firefox.
  std::vector<DWORD> ended;
  for (const auto& request : processes.terminated) ended.push_back(request.processId);
  EXPECT_EQ((std::vector<DWORD>{101, 101, 200}), ended);
  EXPECT_EQ("10.0.0.8:3128", ReadProxyServer());
  EXPECT_EQ(1u, ReadProxyEnable());
  EXPECT_TRUE(Opened("iexplore.exe", SW_SHOWNORMAL));
  EXPECT_TRUE(Opened(orvel::MakerWebAddress, SW_SHOWNORMAL));
  EXPECT_TRUE(Opened(BatchFile(), SW_SHOWNORMAL));
}

TEST_F(ProxyActivation, LeavesBrowsersAndProxyAloneUnlessBothSwitchesAreOn) {
  processes.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}, {"firefox.exe", 200}};
  for (const char* killBrowsers : {"0", "1"}) {
    WriteSettings(Settings(killBrowsers[0] == '0' ? "1" : "0", killBrowsers));
    orvel::TForm1& w = Open();
    w.TrayProfileClick(w.PM_TrayIcon->Item(4));
    EXPECT_TRUE(processes.terminated.empty()) << killBrowsers;
    EXPECT_EQ("<none>", ReadProxyServer()) << killBrowsers;
    EXPECT_FALSE(Opened("iexplore.exe", SW_SHOWNORMAL)) << killBrowsers;
    EXPECT_TRUE(Opened(BatchFile(), SW_SHOWNORMAL)) << killBrowsers;
    shell.calls.clear();
    form.reset();
  }
}

TEST_F(ProxyActivation, WithNoBrowserRunningOnlyTheProxyIsWritten) {
  processes.processes = {{"[System Process]", 0}, {"explorer.exe", 10}};
  WriteSettings(Settings("1", "1"));
  orvel::TForm1& w = Open();
  w.TrayProfileClick(w.PM_TrayIcon->Item(4));
  EXPECT_TRUE(processes.terminated.empty());
  EXPECT_EQ("10.0.0.8:3128", ReadProxyServer());
  EXPECT_FALSE(Opened("iexplore.exe", SW_SHOWNORMAL));
  EXPECT_FALSE(Opened(orvel::MakerWebAddress, SW_SHOWNORMAL));
}

TEST_F(ProxyActivation, AProxyThatIsNoAddressAndPortClosesNoBrowserAndIsWrittenNowhere) {
  processes.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}, {"firefox.exe", 200}};
  std::string settings = Settings("1", "1");
  settings.replace(settings.find("proxy_port=3128"), 15, "proxy_port=99999");
  WriteSettings(settings);
  orvel::TForm1& w = Open();
  w.TrayProfileClick(w.PM_TrayIcon->Item(4));
  EXPECT_TRUE(processes.terminated.empty());
  EXPECT_EQ("<none>", ReadProxyServer());
  EXPECT_TRUE(Opened(BatchFile(), SW_SHOWNORMAL)) << "the addresses are set all the same";
  EXPECT_EQ("Cafe - WLAN is activated !\r\nProxy not set: proxy_port is not valid !", w.Hint->CurrentText());
}

TEST_F(ProxyActivation, WithoutFirefoxNoPreferenceFileIsLookedFor) {
  if (platform::FileExists(orvel::kFirefoxExePath)) GTEST_SKIP() << "Firefox is installed here";
  shell.environment["TEMP"] = "C:\\DOCUME~1\\user\\LOCALS~1\\Temp";
  orvel::TForm1& w = Open();
  EXPECT_EQ("C:\\DOCUME~1\\user\\", w.GetUserProfileDir());
  EXPECT_EQ("", w.GetFirefoxPrefsPath());
  EXPECT_NO_THROW(w.SetFirefoxProxy("10.0.0.8", "3128", 1));
}

using Shortcuts = MainWindowTest;

TEST_F(Shortcuts, StartTheirToolsWithTheFixedCommandLines) {
  orvel::TForm1& w = Open();
  const std::string dir = w.ProgramDir;
  struct Case {
    std::function<void()> click;
    std::vector<std::string> expected;  // "what|file|show", in order
  };
  const std::vector<Case> cases = {
      {[&] { w.Button_IPconfigClick(w.Button_IPconfig); },
       {"winexec|cmd /c ipconfig /all > " + dir + "ipconfig.txt|0", "sleep||1000",
        "winexec|notepad \"" + dir + "ipconfig.txt\"|1"}},
      {[&] { w.Button_OpenCMDClick(w.Button_OpenCMD); }, {"winexec|cmd /t:0a /k title Zalt Addrova|1"}},
      {[&] { w.GlossButton1Click(w.GlossButton1); },
       {"winexec|rundll32.exe shell32.dll,Control_RunDLL ncpa.cpl|1"}},
      {[&] { w.GlossButton4Click(w.GlossButton4); }, {"winexec|notepad \"" + dir + "orvel.ini\"|1"}},
      {[&] { w.ZaltCORPOnlineClick(w.PM_TrayIcon->Item(2)); }, {"open|" + std::string(orvel::MakerWebAddress) + "|1"}},
      {[&] { w.XPBar_ContactItems1Click(w.XPBar_Contact->Item(1)); },
       {"open|" + std::string(orvel::MakerWebAddress) + "|1"}},
      {[&] { w.XPBar_ContactItems0Click(w.XPBar_Contact->Item(0)); },
       {"open|" + std::string(orvel::MakerContactAddress) + "|1"}},
  };
  for (const Case& c : cases) {
    shell.calls.clear();
    c.click();
    std::vector<std::string> got;
    for (const auto& call : shell.calls) {
      got.push_back(call.what + "|" + call.file + (call.output.empty() ? "" : " > " + call.output) + "|" +
                    std::to_string(call.what == "sleep" ? static_cast<int>(call.milliseconds) : call.show));
    }
    EXPECT_EQ(c.expected, got);
  }
}

TEST_F(Shortcuts, TheContactAndWebAddressesStayOnTheReservedExampleDomain) {
  EXPECT_NE(std::string::npos, std::string(orvel::MakerWebAddress).find(".example/"));
  EXPECT_NE(std::string::npos, std::string(orvel::MakerContactAddress).find(".example"));
  EXPECT_STREQ("127.0.0.1", orvel::PingTargetAddress);
}

}  // namespace
}  // namespace orvel_test

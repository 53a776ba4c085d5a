// Activates a profile in the real Orvel.exe and lets the real cmd.exe run the
// batch file; a recording netsh.exe in the current directory takes the calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ProcessHelpers.h"

namespace {

using e2e::Call;
using e2e::Click;
using e2e::Copy;
using e2e::CountCalls;
using e2e::FilesIn;
using e2e::ParseCalls;
using e2e::ProcessTree;

std::string Join(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += "[" + p + "]";
  return s;
}

std::string ProfileIni(const std::string& connection) {
  return "[Orvel Settings]\r\n"
         "#_profiles=1\r\n"
         "\r\n"
         "[Profile1]\r\n"
         "profile_name=Home - " + connection + "\r\n"
         "IP=192.168.10.20\r\n"
         "SM=255.255.255.0\r\n"
         "GW=192.168.10.1\r\n"
         "DNS1=192.168.10.2\r\n"
         "DNS2=192.168.10.3\r\n"
         "proxy_IP=\r\n"
         "proxy_port=\r\n"
         "use_ip=user\r\n"
         "use_dns=user\r\n"
         "use_proxy=0\r\n"
         "kill_browsers=0\r\n"
         "profile_applied=0\r\n";
}


// The recorder writes what it was handed in UTF-8; the settings file holds
// the name in the ANSI code page, which Orvel and this test share.
std::string Utf8OfAnsi(const std::string& ansi) {
  const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], wideLength);
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
  return utf8;
}

std::vector<std::string> Sorted(const std::set<std::string>& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

// The netsh words each batch line should hand the recorder, for Windows XP
// ("ip", address and gateway on two lines) or Vista and later.
std::vector<std::vector<std::string>> ExpectedCalls(const std::string& connection, bool xp) {
  const std::string bare = "name=" + Utf8OfAnsi(connection);
  if (xp) {
    return {
        {"int", "ip", "set", "address", bare, "source=static", "addr=192.168.10.20", "mask=255.255.255.0"},
        {"int", "ip", "set", "address", bare, "source=static", "gateway=192.168.10.1", "gwmetric=1"},
        {"int", "ip", "set", "dns", bare, "source=static", "addr=192.168.10.2"},
        {"int", "ip", "add", "dns", bare, "addr=192.168.10.3", "index=2"},
    };
  }
  return {
      {"int", "ipv4", "set", "address", bare, "source=static", "addr=192.168.10.20", "mask=255.255.255.0",
       "gateway=192.168.10.1", "gwmetric=1"},
      {"int", "ipv4", "set", "dns", bare, "source=static", "addr=192.168.10.2"},
      {"int", "ipv4", "add", "dns", bare, "addr=192.168.10.3", "index=2"},
  };
}

// Where the programs stand: Orvel.exe in its folder, started with the
// current directory Orvel writes execute.bat to and looks for Runvik.exe in.
// Apart, the two differ and Orvel's folder holds another "Runvik.exe" (a
// recorder), which the shell's own search for the name would find first.
struct Layout {
  bool apart = false;
};

class OrvelRun {
 public:
  OrvelRun(const std::string& connection, Layout layout)
      : programSub(layout.apart ? "program\\" : ""), programDir(work.Path() + "\\" + programSub) {
    if (layout.apart) {
      ::CreateDirectoryA(programDir.c_str(), nullptr);
      Copy(e2e::ProgramPath("fake\\netsh.exe"), programDir + "Runvik.exe");
    }
    Copy(e2e::ProgramPath("Orvel.exe"), programDir + "Orvel.exe");
    Copy(e2e::ProgramPath("Runvik.exe"), work.Path() + "\\Runvik.exe");
    Copy(e2e::ProgramPath("fake\\netsh.exe"), work.Path() + "\\netsh.exe");
    ini = ProfileIni(connection);
    work.WriteFile(programSub + "Orvel.ini", ini);
    orvel = std::make_unique<e2e::ChildProcess>(programDir + "Orvel.exe", work.Path(), SW_SHOWNORMAL);
    tree = std::make_unique<ProcessTree>(orvel->Id());
  }
  ~OrvelRun() {
    tree->Collect();
    tree->EndAll();
  }

  // Clicks "Apply Profile" in the real window; false when there is none.
  bool Apply() {
    if (!orvel->Started()) return false;
    window = e2e::WaitForMainWindow(orvel->Id());
    if (!window) return false;
    HWND apply = e2e::FindChildByText(window, "Apply Profile");
    if (!apply) return false;
    Click(apply);
    return true;
  }

  // Waits until the recorder has taken `count` calls, then a little longer,
  // so that a stray further call shows up too.
  std::string WaitForCalls(size_t count) {
    std::string calls;
    for (int i = 0; i < 1500 && CountCalls(calls) < count; ++i) {
      tree->Collect();
      ::Sleep(5);
      calls = work.ReadFile("netsh-calls.txt");
    }
    for (int i = 0; i < 50; ++i) {
      tree->Collect();
      ::Sleep(20);
    }
    return work.ReadFile("netsh-calls.txt");
  }

  void Close() {
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    tree->Collect();
    EXPECT_TRUE(orvel->Wait(20000)) << "Orvel.exe did not end";
    tree->Collect();
  }

  std::string Settings() const { return work.ReadFile(programSub + "Orvel.ini"); }

  e2e::TempDir work;
  const std::string programSub;  // Orvel's folder within `work`
  const std::string programDir;
  std::string ini;
  std::unique_ptr<e2e::ChildProcess> orvel;
  std::unique_ptr<ProcessTree> tree;
  HWND window = nullptr;
};

void ActivateAndCheck(const std::string& connection, const std::vector<std::vector<std::string>>& expected,
                      Layout layout = Layout()) {
  OrvelRun run(connection, layout);
  ASSERT_TRUE(run.Apply()) << "no main window with an \"Apply Profile\" button";
  const std::string calls = run.WaitForCalls(expected.size());

  const std::vector<Call> parsed = ParseCalls(calls);
  const std::string quoted = "name=\"" + Utf8OfAnsi(connection) + "\"";
  ASSERT_EQ(expected.size(), parsed.size()) << calls;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Join(expected[i]), Join(parsed[i].args)) << parsed[i].commandLine;
    EXPECT_NE(std::string::npos, parsed[i].commandLine.find(" " + quoted + " ")) << parsed[i].commandLine;
  }

  // Orvel -> Runvik.exe -> cmd.exe for the batch file.
  bool throughRunvik = false;
  for (DWORD runvik : run.tree->IdsOf(run.orvel->Id(), "runvik.exe")) {
    if (run.tree->HasChild(runvik, "cmd.exe")) throughRunvik = true;
  }
  std::string seen;
  for (const auto& p : run.tree->Found()) {
    seen += std::to_string(p.first) + "<-" + std::to_string(p.second.parent) + " " + p.second.exe + "\n";
  }
  EXPECT_TRUE(throughRunvik) << seen;

  std::set<std::string> wanted = {"Runvik.exe", "netsh.exe", "execute.bat", "netsh-calls.txt"};
  if (layout.apart) {
    wanted.insert("program");
    EXPECT_EQ(Join({"Orvel.exe", "Orvel.ini", "Runvik.exe"}), Join(Sorted(FilesIn(run.work.Path() + "\\program"))));
  } else {
    wanted.insert({"Orvel.exe", "Orvel.ini"});
  }
  EXPECT_EQ(Join(Sorted(wanted)), Join(Sorted(FilesIn(run.work.Path()))))
      << "a runvik-calls.txt would say that the Runvik.exe beside Orvel.exe ran";

  run.Close();
  const std::string ini = run.Settings();
  EXPECT_NE(std::string::npos, ini.find("profile_applied=1")) << ini;
  EXPECT_NE(std::string::npos, ini.find("last_pai=1")) << ini;
}

// A profile whose connection name cannot reach netsh whole: the balloon
// says so, and nothing is started, written or marked.
void RefuseAndCheck(const std::string& connection) {
  OrvelRun run(connection, Layout());
  ASSERT_TRUE(run.Apply()) << "no main window with an \"Apply Profile\" button";
  HWND balloon = e2e::WaitForMainWindow(run.orvel->Id(), 10000, "ZaltUtilityWindow");
  EXPECT_NE(nullptr, balloon) << "no notice shown";
  // The click's handler has started whatever it starts before its notice.
  for (int i = 0; i < 20; ++i) {
    run.tree->Collect();
    ::Sleep(50);
  }
  EXPECT_EQ(Join({"Orvel.exe", "Orvel.ini", "Runvik.exe", "netsh.exe"}), Join(Sorted(FilesIn(run.work.Path()))));
  EXPECT_TRUE(run.tree->Found().empty()) << "a process was started";
  run.Close();
  EXPECT_EQ(run.ini, run.Settings());
}

class ConnectionName : public ::testing::TestWithParam<const char*> {};

TEST_P(ConnectionName, RunsTheBatchThroughRunvikAndPassesTheConnectionNameUnchanged) {
  ActivateAndCheck(GetParam(), ExpectedCalls(GetParam(), false));
}

// Wine reports Windows XP to the program named in this key while it exists.
class ReportedAsWindowsXP : public ::testing::Test {
 protected:
  void SetUp() override {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               &key, nullptr));
    // A 64-bit build runs as XP x64, which is 5.2: the same wording.
    const std::string version = sizeof(void*) == 8 ? "winxp64" : "winxp";
    ::RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                     static_cast<DWORD>(version.size() + 1));
    ::RegCloseKey(key);
  }
  void TearDown() override { ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey); }
  static constexpr const char* kKey = "Software\\Wine\\AppDefaults\\Orvel.exe";
};

TEST_F(ReportedAsWindowsXP, WritesTheTwoLineAddressFormWithIp) {
  ActivateAndCheck("LAN & co", ExpectedCalls("LAN & co", true));
}

TEST(Launcher, TheRunvikOfTheCurrentDirectoryRunsTheBatchNotTheOneBesideOrvel) {
  ActivateAndCheck("LAN", ExpectedCalls("LAN", false), Layout{true});
}

class RefusedConnectionName : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedConnectionName, StartsAndWritesNothing) { RefuseAndCheck(GetParam()); }

// A final backslash would escape netsh's closing quote; the euro sign has no
// form in the OEM code page cmd reads the batch file in.
INSTANTIATE_TEST_SUITE_P(Activation, RefusedConnectionName, ::testing::Values("LAN\\", "LAN \x80"));

INSTANTIATE_TEST_SUITE_P(Activation, ConnectionName,
                         ::testing::Values("Local Area Connection", "LAN & co", "A|B", "x^y", "50%off", "Hi!",
                                           "Wi (fi)", "z & echo sneaky>marker.txt", "%CD%", "q) & (echo sneaky>marker.txt",
                                           "R\xE9seau local", "LAN\\2"));

}  // namespace

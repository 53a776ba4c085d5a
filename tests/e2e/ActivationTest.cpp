// Activates a profile in the real Orvel.exe and lets the real cmd.exe run the
// batch file; a recording netsh.exe in the current directory takes the calls.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ProcessHelpers.h"

namespace {

const char kSeparator[] = "--- end of call ---";

void Click(HWND button) {
  RECT r;
  ::GetClientRect(button, &r);
  const LPARAM centre = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  ::PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  ::PostMessageA(button, WM_LBUTTONUP, 0, centre);
}

struct ProcessEntry {
  DWORD parent;
  std::string exe;
};

// Everything that descends from one process, collected over time so that
// processes which have already ended still count.
class ProcessTree {
 public:
  explicit ProcessTree(DWORD root) : root_(root) {}

  void Collect() {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    std::vector<PROCESSENTRY32> all;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL ok = ::Process32First(snapshot, &entry); ok; ok = ::Process32Next(snapshot, &entry)) {
      all.push_back(entry);
    }
    ::CloseHandle(snapshot);
    for (bool grew = true; grew;) {
      grew = false;
      for (const PROCESSENTRY32& e : all) {
        if (e.th32ProcessID == root_ || e.th32ProcessID == e.th32ParentProcessID) continue;
        auto known = found_.find(e.th32ProcessID);
        if (known != found_.end()) {
          // Wine names a process in the snapshot only once it has started.
          if (known->second.exe.empty()) known->second.exe = Lower(e.szExeFile);
          continue;
        }
        if (e.th32ParentProcessID == root_ || found_.count(e.th32ParentProcessID)) {
          found_[e.th32ProcessID] = ProcessEntry{e.th32ParentProcessID, Lower(e.szExeFile)};
          grew = true;
        }
      }
    }
  }

  const std::map<DWORD, ProcessEntry>& Found() const { return found_; }

  bool HasChild(DWORD parent, const std::string& exe) const {
    for (const auto& p : found_) {
      if (p.second.parent == parent && p.second.exe == exe) return true;
    }
    return false;
  }

  std::vector<DWORD> IdsOf(DWORD parent, const std::string& exe) const {
    std::vector<DWORD> ids;
    for (const auto& p : found_) {
      if (p.second.parent == parent && p.second.exe == exe) ids.push_back(p.first);
    }
    return ids;
  }

  void EndAll() const {
    for (const auto& p : found_) {
      HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, p.first);
      if (!process) continue;
      ::TerminateProcess(process, 1);
      ::WaitForSingleObject(process, 5000);
      ::CloseHandle(process);
    }
  }

 private:
  static std::string Lower(const char* text) {
    std::string s(text);
    const size_t slash = s.find_last_of("\\/");
    if (slash != std::string::npos) s.erase(0, slash + 1);
    for (char& c : s) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    return s;
  }

  DWORD root_;
  std::map<DWORD, ProcessEntry> found_;
};

struct Call {
  std::string commandLine;
  std::vector<std::string> args;  // argv without the program
};

std::vector<Call> ParseCalls(const std::string& text) {
  std::vector<Call> calls;
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> block;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kSeparator) {
      block.push_back(line);
      continue;
    }
    Call call;
    if (!block.empty()) call.commandLine = block[0];
    if (block.size() > 2) call.args.assign(block.begin() + 2, block.end());
    calls.push_back(call);
    block.clear();
  }
  return calls;
}

size_t CountCalls(const std::string& text) {
  size_t count = 0;
  for (size_t pos = text.find(kSeparator); pos != std::string::npos; pos = text.find(kSeparator, pos + 1)) ++count;
  return count;
}

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA((dir + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") names.insert(name);
  } while (::FindNextFileA(find, &data));
  ::FindClose(find);
  return names;
}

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

bool Copy(const std::string& from, const std::string& to) { return ::CopyFileA(from.c_str(), to.c_str(), FALSE) != 0; }

// The netsh words each batch line should hand the recorder, for Windows XP
// ("ip", address and gateway on two lines) or Vista and later.
std::vector<std::vector<std::string>> ExpectedCalls(const std::string& connection, bool xp) {
  const std::string bare = "name=" + connection;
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

void ActivateAndCheck(const std::string& connection, const std::vector<std::vector<std::string>>& expected) {
  e2e::TempDir dir;
  ASSERT_TRUE(Copy(e2e::ProgramPath("Orvel.exe"), dir.Path() + "\\Orvel.exe"));
  ASSERT_TRUE(Copy(e2e::ProgramPath("Runvik.exe"), dir.Path() + "\\Runvik.exe"));
  ASSERT_TRUE(Copy(e2e::ProgramPath("fake\\netsh.exe"), dir.Path() + "\\netsh.exe"));
  dir.WriteFile("Orvel.ini", ProfileIni(connection));

  e2e::ChildProcess orvel(dir.Path() + "\\Orvel.exe", dir.Path(), SW_SHOWNORMAL);
  ASSERT_TRUE(orvel.Started());
  ProcessTree tree(orvel.Id());
  struct EndTree {
    ProcessTree& tree;
    ~EndTree() {
      tree.Collect();
      tree.EndAll();
    }
  } endTree{tree};

  HWND window = e2e::WaitForMainWindow(orvel.Id());
  ASSERT_NE(nullptr, window) << "no main window appeared";
  HWND apply = e2e::FindChildByText(window, "Apply Profile");
  ASSERT_NE(nullptr, apply) << "no \"Apply Profile\" child window";
  Click(apply);

  std::string calls;
  for (int i = 0; i < 1500 && CountCalls(calls) < expected.size(); ++i) {
    tree.Collect();
    ::Sleep(5);
    calls = dir.ReadFile("netsh-calls.txt");
  }
  // A stray further call would show up now.
  for (int i = 0; i < 50; ++i) {
    tree.Collect();
    ::Sleep(20);
  }
  calls = dir.ReadFile("netsh-calls.txt");

  const std::vector<Call> parsed = ParseCalls(calls);
  const std::string quoted = "name=\"" + connection + "\"";
  ASSERT_EQ(expected.size(), parsed.size()) << calls;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Join(expected[i]), Join(parsed[i].args)) << parsed[i].commandLine;
    EXPECT_NE(std::string::npos, parsed[i].commandLine.find(" " + quoted + " ")) << parsed[i].commandLine;
  }

  // Orvel -> Runvik.exe -> cmd.exe for the batch file.
  bool throughRunvik = false;
  for (DWORD runvik : tree.IdsOf(orvel.Id(), "runvik.exe")) {
    if (tree.HasChild(runvik, "cmd.exe")) throughRunvik = true;
  }
  std::string seen;
  for (const auto& p : tree.Found()) {
    seen += std::to_string(p.first) + "<-" + std::to_string(p.second.parent) + " " + p.second.exe + "\n";
  }
  EXPECT_TRUE(throughRunvik) << seen;

  const std::set<std::string> wanted = {"Orvel.exe", "Runvik.exe", "netsh.exe", "Orvel.ini", "execute.bat",
                                        "netsh-calls.txt"};
  EXPECT_EQ(Join(std::vector<std::string>(wanted.begin(), wanted.end())),
            Join([&] {
              const std::set<std::string> got = FilesIn(dir.Path());
              return std::vector<std::string>(got.begin(), got.end());
            }()));

  ::PostMessageA(window, WM_CLOSE, 0, 0);
  tree.Collect();
  EXPECT_TRUE(orvel.Wait(20000)) << "Orvel.exe did not end";
  tree.Collect();

  const std::string ini = dir.ReadFile("Orvel.ini");
  EXPECT_NE(std::string::npos, ini.find("profile_applied=1")) << ini;
  EXPECT_NE(std::string::npos, ini.find("last_pai=1")) << ini;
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

INSTANTIATE_TEST_SUITE_P(Activation, ConnectionName,
                         ::testing::Values("Local Area Connection", "LAN & co", "A|B", "x^y", "50%off", "Hi!",
                                           "Wi (fi)", "z & echo sneaky>marker.txt", "%CD%", "q) & (echo sneaky>marker.txt"));

}  // namespace

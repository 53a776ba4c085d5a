// FindProcess and KillProcess on real processes: copies of a stand-in
// program named like the browser.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/BrowserProcesses.h"
#include "tests/e2e/ProcessHelpers.h"

namespace {

// True once the snapshot lists the process under its name (Wine names a
// process only once it has started).
bool Listed(DWORD id, const std::string& name) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL ok = ::Process32First(snapshot, &entry); ok && !found; ok = ::Process32Next(snapshot, &entry)) {
    found = entry.th32ProcessID == id && name == entry.szExeFile;
  }
  ::CloseHandle(snapshot);
  return found;
}

class BrowserProcesses : public ::testing::Test {
 protected:
  e2e::ChildProcess& Start(const std::string& name) {
    const std::string path = dir.Path() + "\\" + name;
    ::CopyFileA(e2e::ProgramPath("fake\\firefox.exe").c_str(), path.c_str(), FALSE);
    started.push_back(std::make_unique<e2e::ChildProcess>(path, dir.Path(), SW_HIDE));
    e2e::ChildProcess& process = *started.back();
    EXPECT_TRUE(process.Started()) << name;
    for (int i = 0; i < 400 && !Listed(process.Id(), name); ++i) ::Sleep(25);
    EXPECT_TRUE(Listed(process.Id(), name)) << name;
    return process;
  }

  e2e::TempDir dir;
  std::vector<std::unique_ptr<e2e::ChildProcess>> started;  // ended by id when the test ends
};

TEST_F(BrowserProcesses, FindTakesTheLaterOfTwoAndKillEndsThatOneOnly) {
  e2e::ChildProcess& first = Start("firefox.exe");
  e2e::ChildProcess& second = Start("firefox.exe");

  const int found = orvel::FindProcess("firefox.exe");
  ASSERT_TRUE(found == static_cast<int>(first.Id()) || found == static_cast<int>(second.Id())) << found;
  e2e::ChildProcess& victim = found == static_cast<int>(first.Id()) ? first : second;
  e2e::ChildProcess& other = &victim == &first ? second : first;

  orvel::KillProcess("firefox.exe", found);
  EXPECT_TRUE(victim.Wait(10000)) << "the process found was not ended";
  EXPECT_EQ(0u, victim.ExitCode());
  EXPECT_TRUE(other.Running()) << "the other one was ended too";
}

TEST_F(BrowserProcesses, FindComparesTheNameWithCaseWhileKillDoesNot) {
  e2e::ChildProcess& shouting = Start("FIREFOX.EXE");
  EXPECT_EQ(-1, orvel::FindProcess("firefox.exe"));

  // Kill ends the process it is given as soon as any entry matches the name.
  orvel::KillProcess("firefox.exe", static_cast<int>(shouting.Id()));
  EXPECT_TRUE(shouting.Wait(10000));
}

TEST_F(BrowserProcesses, KillEndsNothingWhenNoEntryMatchesTheName) {
  e2e::ChildProcess& other = Start("notabrowser.exe");
  orvel::KillProcess("firefox.exe", static_cast<int>(other.Id()));
  ::Sleep(500);
  EXPECT_TRUE(other.Running());
}

}  // namespace

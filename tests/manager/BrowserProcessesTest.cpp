/*
 * Tests how the process lookup and kill functions treat a process list, by swapping a recording
 * fake in for the platform's process services. Each fixture test sets the fake's entries, calls
 * FindProcess or KillProcess, then checks the returned id, the ids sent for termination and how
 * many snapshots were taken. Snapshot failure is covered separately. The last tests restore the
 * real services to check the snapshot and terminate calls against the running system.
 */
#include "manager/BrowserProcesses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Recorders.h"

namespace {

using Entries = std::vector<platform::ProcessEntry>;
using Ids = std::vector<DWORD>;

class BrowserProcessesTest : public ::testing::Test {
 protected:
  // Passing nullptr in TearDown puts the real services back, so later tests, including the
  // ProcessServicesTest ones, do not see this fixture's fake.
  void SetUp() override { platform::SetProcesses(&fake_); }
  void TearDown() override { platform::SetProcesses(nullptr); }

  // Gives the terminated ids in request order and checks that each request asked for exit code 0.
  Ids Terminated() const {
    Ids ids;
    for (const auto& request : fake_.terminated) {
      EXPECT_EQ(0u, request.exitCode);
      ids.push_back(request.processId);
    }
    return ids;
  }

  test_support::FakeProcesses fake_;
};

// Most cases start with this entry, because FindProcess skips the first entry while KillProcess
// does not; a leading idle entry keeps the matching cases from depending on that difference.
const platform::ProcessEntry kIdle{"[System Process]", 0};
const platform::ProcessEntry kSystem{"System", 4};

TEST_F(BrowserProcessesTest, FindProcess) {
  const struct {
    const char* name;
    Entries entries;
    const char* exeName;
    int id;
  } cases[] = {
      {"no processes", {}, "firefox.exe", -1},
      {"one match", {kIdle, kSystem, {"firefox.exe", 1200}, {"explorer.exe", 1300}}, "firefox.exe", 1200},
      {"the last match wins", {kIdle, {"firefox.exe", 10}, {"x.exe", 11}, {"firefox.exe", 12}}, "firefox.exe", 12},
      {"the first entry is never compared", {{"firefox.exe", 5}, kSystem}, "firefox.exe", -1},
      {"letter case counts", {kIdle, {"FIREFOX.EXE", 7}}, "firefox.exe", -1},
      {"a path is no name", {kIdle, {"C:\\Program Files\\Mozilla Firefox\\firefox.exe", 8}}, "firefox.exe", -1},
      {"no prefix match", {kIdle, {"firefox.exe.old", 9}, {"firefox.ex", 10}}, "firefox.exe", -1},
      {"ids above 2^31 come back as signed", {kIdle, {"iexplore.exe", 0xFFFFFFF0u}}, "iexplore.exe", -16},
  };
  // The snapshot count is reset for each case, so every call must take exactly one snapshot. In
  // the last case, 0xFFFFFFF0 read as a signed int is -16.
  for (const auto& c : cases) {
    fake_.processes = c.entries;
    fake_.snapshotsTaken = 0;
    EXPECT_EQ(c.id, orvel::FindProcess(c.exeName)) << c.name;
    EXPECT_EQ(1, fake_.snapshotsTaken) << c.name;
  }
  EXPECT_TRUE(fake_.terminated.empty());
}

TEST_F(BrowserProcessesTest, FindProcessWithoutSnapshot) {
  fake_.processes = {kIdle, {"firefox.exe", 12}};
  fake_.snapshotFails = true;
  EXPECT_EQ(-1, orvel::FindProcess("firefox.exe"));
}

TEST_F(BrowserProcessesTest, KillProcess) {
  const struct {
    const char* name;
    Entries entries;
    const char* exeName;
    int id;
    Ids terminated;
  } cases[] = {
      {"one match", {kIdle, {"firefox.exe", 12}}, "firefox.exe", 12, {12}},
      {"each match repeats the given id", {kIdle, {"firefox.exe", 10}, {"x.exe", 11}, {"firefox.exe", 12}},
       "firefox.exe", 12, {12, 12}},
      {"the given id, not the entry's", {kIdle, {"iexplore.exe", 7}}, "iexplore.exe", 99, {99}},
      {"the first entry counts", {{"firefox.exe", 5}}, "firefox.exe", 5, {5}},
      {"letters folded", {kIdle, {"FIREFOX.EXE", 7}}, "Firefox.Exe", 7, {7}},
      {"file-name part after a backslash", {kIdle, {"C:\\Program Files\\Mozilla Firefox\\firefox.exe", 8}},
       "firefox.exe", 8, {8}},
      {"file-name part after a colon", {kIdle, {"C:FIREFOX.exe", 8}}, "firefox.exe", 8, {8}},
      {"the whole name", {kIdle, {"C:\\Program Files\\Mozilla Firefox\\firefox.exe", 8}},
       "c:\\program files\\mozilla firefox\\FIREFOX.EXE", 8, {8}},
      {"only a to z are folded", {kIdle, {"\xC9T\xC9.exe", 3}}, "\xE9t\xE9.exe", 3, {}},
      {"no match", {kIdle, kSystem, {"firefox.exe.old", 9}, {"xfirefox.exe", 10}}, "firefox.exe", 9, {}},
      {"no processes", {}, "firefox.exe", 9, {}},
  };
  // KillProcess folds only ASCII letters and matches either the whole name or the part after the
  // last backslash or colon. Each match sends the caller's id, so two matching entries give {12,
  // 12}.
  for (const auto& c : cases) {
    fake_.processes = c.entries;
    fake_.terminated.clear();
    fake_.snapshotsTaken = 0;
    orvel::KillProcess(c.exeName, c.id);
    EXPECT_EQ(c.terminated, Terminated()) << c.name;
    EXPECT_EQ(1, fake_.snapshotsTaken) << c.name;
  }
}

TEST_F(BrowserProcessesTest, KillProcessWithoutSnapshotEndsNothing) {
  fake_.processes = {kIdle, {"firefox.exe", 12}};
  fake_.snapshotFails = true;
  orvel::KillProcess("firefox.exe", 12);
  EXPECT_TRUE(fake_.terminated.empty());
}

// FindProcess returns 12, the later match. KillProcess then sends 12 once for each of the two
// matching entries.
TEST_F(BrowserProcessesTest, FindThenKillEndsTheLaterOfTwo) {
  fake_.processes = {kIdle, {"firefox.exe", 10}, {"firefox.exe", 12}};
  const int id = orvel::FindProcess("firefox.exe");
  orvel::KillProcess("firefox.exe", id);
  EXPECT_EQ((Ids{12, 12}), Terminated());
}

TEST(ProcessServicesTest, SeamSwapsAndComesBack) {
  test_support::FakeProcesses fake;
  platform::SetProcesses(&fake);
  EXPECT_EQ(&fake, &platform::Processes());
  platform::SetProcesses(nullptr);
  EXPECT_NE(&fake, &platform::Processes());
}

// The real snapshot lists this test program under its own id.
TEST(ProcessServicesTest, RealSnapshotListsThisProcess) {
  // nullptr selects the real services, so this test does not depend on an earlier test's fake.
  platform::SetProcesses(nullptr);
  std::vector<platform::ProcessEntry> entries;
  ASSERT_TRUE(platform::Processes().Snapshot(entries));
  ASSERT_GE(entries.size(), 2u);
  bool found = false;
  for (const auto& entry : entries)
    if (entry.processId == GetCurrentProcessId()) {
      found = true;
      EXPECT_EQ(std::string::npos, entry.exeName.find('\0'));
      EXPECT_NE(std::string::npos, entry.exeName.find("manager_tests")) << entry.exeName;
    }
  EXPECT_TRUE(found);
}

TEST(ProcessServicesTest, RealTerminateOfNoProcessFails) {
  platform::SetProcesses(nullptr);
  std::vector<platform::ProcessEntry> entries;
  ASSERT_TRUE(platform::Processes().Snapshot(entries));
  // Counts down by 4 from 0x7FFFFFF0 to the first id the snapshot does not list. The break comes
  // before the decrement, so if 0x7FFFFFF0 itself is free, it is the id used.
  DWORD unused = 0x7FFFFFF0;
  for (bool taken = true; taken; unused -= 4) {
    taken = false;
    for (const auto& entry : entries) taken = taken || entry.processId == unused;
    if (!taken) break;
  }
  // Ending a process that the snapshot did not list must report failure.
  EXPECT_FALSE(platform::Processes().Terminate(unused, 0));
}

}  // namespace

// "IPconfig /all" in the real Orvel.exe, with the real cmd.exe, in a program
// folder whose name cmd would otherwise expand; recording stand-ins take the
// place of ipconfig.exe and notepad.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ShellServices.h"
#include "tests/e2e/ProcessHelpers.h"

namespace {

const char kProbe[] = "ZALT_PROBE";

// A variable that Orvel and everything it starts inherit while it is set.
class ProbeVariable {
 public:
  ProbeVariable() { ::SetEnvironmentVariableA(kProbe, "elsewhere"); }
  ~ProbeVariable() { ::SetEnvironmentVariableA(kProbe, nullptr); }
};

class ProgramFolder : public ::testing::TestWithParam<const char*> {};

// The folder names hold what cmd would change: a defined variable, a lone
// "%", and characters that only quoting keeps literal.
TEST_P(ProgramFolder, IpconfigWritesIntoTheProgramFolderAndNotepadOpensThatFile) {
  ProbeVariable probe;
  e2e::TempDir work;
  const std::string programDir = work.Path() + "\\" + GetParam();
  const std::string currentDir = work.Path() + "\\current";
  ASSERT_TRUE(::CreateDirectoryA(programDir.c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryA(currentDir.c_str(), nullptr));
  // What a wrong expansion would make of the name, to catch a file going there.
  std::string expanded = GetParam();
  const size_t at = expanded.find("%ZALT_PROBE%");
  if (at != std::string::npos) expanded.replace(at, 12, "elsewhere");
  ::CreateDirectoryA((work.Path() + "\\" + expanded).c_str(), nullptr);

  ASSERT_TRUE(e2e::Copy(e2e::ProgramPath("Orvel.exe"), programDir + "\\Orvel.exe"));
  // cmd looks for ipconfig in the current directory first; Orvel's own
  // start of notepad looks in Orvel's folder first.
  ASSERT_TRUE(e2e::Copy(e2e::ProgramPath("fake\\netsh.exe"), currentDir + "\\ipconfig.exe"));
  ASSERT_TRUE(e2e::Copy(e2e::ProgramPath("fake\\netsh.exe"), programDir + "\\notepad.exe"));

  e2e::ChildProcess orvel(programDir + "\\Orvel.exe", currentDir, SW_SHOWNORMAL);
  ASSERT_TRUE(orvel.Started());
  e2e::ProcessTree tree(orvel.Id());
  struct EndTree {
    e2e::ProcessTree& tree;
    ~EndTree() {
      tree.Collect();
      tree.EndAll();
    }
  } endTree{tree};

  HWND window = e2e::WaitForMainWindow(orvel.Id());
  ASSERT_NE(nullptr, window) << "no main window appeared";
  HWND button = e2e::FindChildByText(window, "IPconfig /all");
  ASSERT_NE(nullptr, button) << "no \"IPconfig /all\" child window";
  e2e::Click(button);

  for (int i = 0; i < 200 && !e2e::WaitForFile(currentDir + "\\notepad-calls.txt", 50); ++i) tree.Collect();
  tree.Collect();
  const std::vector<e2e::Call> notepad = e2e::ParseCalls(work.ReadFile("current\\notepad-calls.txt"));
  ASSERT_EQ(1u, notepad.size()) << "notepad was not started from Orvel's folder";
  EXPECT_EQ(std::vector<std::string>{programDir + "\\ipconfig.txt"}, notepad[0].args) << notepad[0].commandLine;

  const std::vector<e2e::Call> ipconfig = e2e::ParseCalls(work.ReadFile("current\\ipconfig-calls.txt"));
  ASSERT_EQ(1u, ipconfig.size());
  EXPECT_EQ(std::vector<std::string>{"/all"}, ipconfig[0].args);
  EXPECT_EQ("/all\r\n", work.ReadFile(std::string(GetParam()) + "\\ipconfig.txt"));
  if (expanded != GetParam()) {
    EXPECT_TRUE(e2e::FilesIn(work.Path() + "\\" + expanded).empty()) << "written where cmd expanded the name to";
  }

  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(orvel.Wait(20000)) << "Orvel.exe did not end";
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, ProgramFolder,
                         ::testing::Values("Orvel %ZALT_PROBE% dir", "100% sure! ^&() x"));

// The shell service itself: the output file is the started program's
// standard output, whatever its path holds.
TEST(WindowsShell, WinExecWithOutputHandsTheFileToTheProgramAsItsOutput) {
  ProbeVariable probe;
  e2e::TempDir work;
  const std::string name = "a %ZALT_PROBE% b\\out.txt";
  ASSERT_TRUE(::CreateDirectoryA((work.Path() + "\\a %ZALT_PROBE% b").c_str(), nullptr));
  work.WriteFile(name, "old text that must go");

  EXPECT_GT(platform::Shell().WinExecWithOutput("cmd /c echo written", work.Path() + "\\" + name, SW_HIDE), 31u);
  for (int i = 0; i < 200 && work.ReadFile(name) != "written\r\n"; ++i) ::Sleep(25);
  EXPECT_EQ("written\r\n", work.ReadFile(name));

  const std::string missing = work.Path() + "\\no such folder\\out.txt";
  EXPECT_LE(platform::Shell().WinExecWithOutput("cmd /c echo never", missing, SW_HIDE), 31u);
}

}  // namespace

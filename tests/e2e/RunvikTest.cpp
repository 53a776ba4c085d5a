// Runs the real Runvik.exe the way Orvel starts it: in a directory of its
// own, with no parameters and a hidden window.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ProcessHelpers.h"

namespace {

using e2e::TempDir;

struct LauncherRun {
  DWORD exitCode = STILL_ACTIVE;
  std::vector<DWORD> children;  // processes the launcher started
};

LauncherRun RunLauncherIn(const std::string& directory) {
  LauncherRun run;
  e2e::ChildProcess launcher(e2e::ProgramPath("Runvik.exe"), directory, SW_HIDE);
  EXPECT_TRUE(launcher.Started());
  // Children are looked for while the launcher still lives, and again after.
  for (int i = 0; i < 200 && launcher.Running(); ++i) {
    for (DWORD child : e2e::ChildrenOf(launcher.Id())) run.children.push_back(child);
    ::Sleep(25);
  }
  EXPECT_TRUE(launcher.Wait(20000)) << "Runvik.exe did not end";
  for (DWORD child : e2e::ChildrenOf(launcher.Id())) run.children.push_back(child);
  run.exitCode = launcher.ExitCode();
  return run;
}

TEST(Runvik, RunsExecuteBatFromItsCurrentDirectoryAndEnds) {
  TempDir dir;
  dir.WriteFile("execute.bat", "@echo off\r\necho ran>marker.txt\r\n");

  const LauncherRun run = RunLauncherIn(dir.Path());

  EXPECT_EQ(0u, run.exitCode);
  EXPECT_TRUE(e2e::WaitForFile(dir.Path() + "\\marker.txt", 20000)) << "the batch file did not run";
  EXPECT_EQ("ran\r\n", dir.ReadFile("marker.txt"));
}

TEST(Runvik, EndsWithoutStartingAnythingWhenThereIsNoBatchFile) {
  TempDir dir;
  const LauncherRun run = RunLauncherIn(dir.Path());
  EXPECT_EQ(0u, run.exitCode);
  EXPECT_TRUE(run.children.empty());
}

TEST(Runvik, TakesADirectoryNamedExecuteBatForNoBatchFile) {
  TempDir dir;
  ASSERT_TRUE(::CreateDirectoryA((dir.Path() + "\\execute.bat").c_str(), nullptr));
  const LauncherRun run = RunLauncherIn(dir.Path());
  EXPECT_EQ(0u, run.exitCode);
  EXPECT_TRUE(run.children.empty());
}

}  // namespace

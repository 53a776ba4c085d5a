// Runs the real Runvik.exe the way Orvel starts it: in a directory of its
// own, with no parameters and a hidden window.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/Unit1.h"
#include "tests/e2e/ProcessHelpers.h"

namespace {

using e2e::TempDir;

// children gathers ids from several snapshots, so an id can appear more than once; the tests only
// check whether it is empty.
struct LauncherRun {
  DWORD exitCode = STILL_ACTIVE;
  std::vector<DWORD> children;  // processes the launcher started
};

LauncherRun RunLauncherIn(const std::string& directory) {
  // Under Wine the first program that needs the desktop window starts the
  // process behind it as its child: let that be this one, not the launcher.
  ::GetDesktopWindow();
  LauncherRun run;
  e2e::ChildProcess launcher(e2e::ProgramPath("Runvik.exe"), directory, SW_HIDE);
  EXPECT_TRUE(launcher.Started());
  // Children are looked for while the launcher still lives, and again after.
  for (int i = 0; i < 200 && launcher.Running(); ++i) {
    for (DWORD child : e2e::ChildrenOf(launcher.Id())) run.children.push_back(child);
    ::Sleep(25);
  }
  // Polling stops after about 5 s at most, then this waits up to 20 s more; ExitCode stays
  // STILL_ACTIVE if the launcher never ended.
  EXPECT_TRUE(launcher.Wait(20000)) << "Runvik.exe did not end";
  for (DWORD child : e2e::ChildrenOf(launcher.Id())) run.children.push_back(child);
  run.exitCode = launcher.ExitCode();
  return run;
}

TEST(Runvik, RunsExecuteBatFromItsCurrentDirectoryAndEnds) {
  TempDir dir;
  // The echo redirected to a file writes "ran" and a CRLF, which the loop below waits for in full.
  dir.WriteFile("execute.bat", "@echo off\r\necho ran>marker.txt\r\n");

  const LauncherRun run = RunLauncherIn(dir.Path());

  EXPECT_EQ(0u, run.exitCode);
  // The batch file's own command processor may still be writing.
  std::string marker;
  // Polls up to 20 s until the whole line is there, since a half-written file could read as "ran"
  // without its line end.
  for (int waited = 0; waited < 20000 && marker != "ran\r\n"; waited += 50) {
    ::Sleep(50);
    marker = dir.ReadFile("marker.txt");
  }
  EXPECT_EQ("ran\r\n", marker) << "the batch file did not run";
}

TEST(Runvik, EndsWithoutStartingAnythingWhenThereIsNoBatchFile) {
  TempDir dir;
  const LauncherRun run = RunLauncherIn(dir.Path());
  EXPECT_EQ(0u, run.exitCode);
  EXPECT_TRUE(run.children.empty());
}

TEST(Runvik, TakesADirectoryNamedExecuteBatForNoBatchFile) {
  TempDir dir;
  // A folder with the batch file's name must be told apart from a file, so nothing is started.
  ASSERT_TRUE(::CreateDirectoryA((dir.Path() + "\\execute.bat").c_str(), nullptr));
  const LauncherRun run = RunLauncherIn(dir.Path());
  EXPECT_EQ(0u, run.exitCode);
  EXPECT_TRUE(run.children.empty());
}

// Makes the launcher's window in this process, from a directory of its own.
class LauncherWindow : public ::testing::Test {
 protected:
  // Moves into the test's own empty folder before the form is made; TearDown puts back the
  // previous directory so later tests in this process are unaffected.
  void SetUp() override {
    ::GetCurrentDirectoryA(MAX_PATH, previous_);
    ASSERT_TRUE(::SetCurrentDirectoryA(dir_.Path().c_str()));
  }
  void TearDown() override {
    // Cleans up a window a failed test left; after a full run Form1 is already null.
    if (runvik::Form1) ::DestroyWindow(runvik::Form1);
    ::SetCurrentDirectoryA(previous_);
  }
  // Takes a WM_QUIT out of this thread's queue and reports whether one was there; taking it out
  // keeps it from ending a later message loop early.
  static bool QuitRequested() {
    MSG msg;
    return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
  }

  TempDir dir_;
  char previous_[MAX_PATH] = {};
};

TEST_F(LauncherWindow, HasItsCaptionSizeBorderAndColourAndAsksToEndWhileItIsMade) {
  const HWND form = runvik::CreateForm1(::GetModuleHandleA(nullptr));
  ASSERT_NE(nullptr, form) << ::GetLastError();
  EXPECT_EQ(form, runvik::Form1);
  EXPECT_TRUE(QuitRequested()) << "no quit request from FormCreate";

  char caption[32] = {};
  ::GetWindowTextA(form, caption, sizeof caption);
  EXPECT_STREQ("Runvik", caption);
  RECT client;
  ::GetClientRect(form, &client);
  EXPECT_EQ(317, client.right);
  EXPECT_EQ(152, client.bottom);
  const LONG style = ::GetWindowLongA(form, GWL_STYLE);
  struct Bit {
    LONG bit;
    bool wanted;
    const char* name;
  };
  for (const Bit& b : {Bit{WS_CAPTION, true, "caption"}, Bit{WS_SYSMENU, true, "system menu"},
                       Bit{WS_MINIMIZEBOX, true, "minimise"}, Bit{WS_MAXIMIZEBOX, false, "maximise"},
                       Bit{WS_THICKFRAME, false, "sizing border"}, Bit{WS_CHILD, false, "child"}}) {
    // Whole bits are compared because WS_CAPTION is two flags (border and dialog frame) and both
    // must be set.
    EXPECT_EQ(b.wanted, (style & b.bit) == b.bit) << b.name;
  }
  // The class brush is stored as a system colour index plus one, the Windows form for a
  // system-colour background.
  EXPECT_EQ(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1), ::GetClassLongPtrA(form, GCLP_HBRBACKGROUND));
  EXPECT_FALSE(::IsWindowVisible(form)) << "shown before it is made";

  ::ShowWindow(form, SW_SHOWNORMAL);
  EXPECT_TRUE(::IsWindowVisible(form));
  ::PostQuitMessage(0);
  // QuitRequested already took out the earlier quit request, so the one posted just before is what
  // ends Run; by then the window must be destroyed and Form1 cleared.
  EXPECT_EQ(0, runvik::Run());
  EXPECT_FALSE(::IsWindow(form)) << "the window outlived the message loop";
  EXPECT_EQ(nullptr, runvik::Form1);
}

std::string VersionValue(const void* block, const char* name) {
  char* value = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
  // Looks in the US English block with code page 1252 (040904E4); a missing block or value gives
  // "", which the expectations then reject.
  if (!::VerQueryValueA(block, path.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return "";
  return std::string(value);
}

TEST(RunvikResources, CarryTheIconTheVersionAndTheManifest) {
  const std::string program = e2e::ProgramPath("Runvik.exe");
  // Loaded as a data file, so its resources can be read without running any of its code.
  HMODULE file = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, file);
  EXPECT_NE(nullptr, ::FindResourceA(file, "MAINICON", MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */));
  HRSRC manifest = ::FindResourceA(file, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
  ASSERT_NE(nullptr, manifest);
  const std::string text(static_cast<const char*>(::LockResource(::LoadResource(file, manifest))),
                         ::SizeofResource(file, manifest));
  EXPECT_NE(std::string::npos, text.find("level=\"asInvoker\"")) << text;
  ::FreeLibrary(file);

  DWORD ignored = 0;
  // The size is asked for first and the buffer made exactly that large; a size of 0 means no
  // version resource and stops the test.
  std::string version(::GetFileVersionInfoSizeA(program.c_str(), &ignored), '\0');
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(::GetFileVersionInfoA(program.c_str(), 0, static_cast<DWORD>(version.size()), &version[0]));
  EXPECT_EQ("Runvik", VersionValue(version.data(), "InternalName"));
  EXPECT_EQ("Runvik.exe", VersionValue(version.data(), "OriginalFilename"));
  EXPECT_EQ("Zalt Addrova", VersionValue(version.data(), "ProductName"));
}

}  // namespace

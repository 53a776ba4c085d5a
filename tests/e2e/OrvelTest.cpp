// Starts the real Orvel.exe and closes it the way a user does.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/e2e/ProcessHelpers.h"

namespace {

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindMainWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  char className[64] = {};
  ::GetClassNameA(hwnd, className, sizeof className);
  if (owner == search->processId && std::string(className) == "ZaltForm" && ::IsWindowVisible(hwnd)) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForMainWindow(DWORD processId) {
  for (int i = 0; i < 400; ++i) {
    Search search{processId, nullptr};
    ::EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    ::Sleep(50);
  }
  return nullptr;
}

TEST(Orvel, OpensItsWindowAndEndsWithExitCodeZeroWhenClosed) {
  e2e::TempDir dir;
  e2e::ChildProcess orvel(e2e::ProgramPath("Orvel.exe"), dir.Path(), SW_SHOWNORMAL);
  ASSERT_TRUE(orvel.Started());
  HWND window = WaitForMainWindow(orvel.Id());
  ASSERT_NE(nullptr, window) << "no main window appeared";

  RECT client;
  ::GetClientRect(window, &client);
  EXPECT_EQ(700, client.right);
  EXPECT_EQ(513, client.bottom);

  ::PostMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(orvel.Wait(20000)) << "Orvel.exe did not end";
  EXPECT_EQ(0u, orvel.ExitCode());
}

}  // namespace

// Starts the real Orvel.exe and closes it the way a user does.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/e2e/ProcessHelpers.h"

namespace {

TEST(Orvel, OpensItsWindowAndEndsWithExitCodeZeroWhenClosed) {
  e2e::TempDir dir;
  e2e::ChildProcess orvel(e2e::ProgramPath("Orvel.exe"), dir.Path(), SW_SHOWNORMAL);
  ASSERT_TRUE(orvel.Started());
  HWND window = e2e::WaitForMainWindow(orvel.Id());
  ASSERT_NE(nullptr, window) << "no main window appeared";

  RECT client;
  ::GetClientRect(window, &client);
  // The client area is checked, not the outer window, so the expected 700 by 513 holds whatever
  // the frame and caption sizes are.
  EXPECT_EQ(700, client.right);
  EXPECT_EQ(513, client.bottom);

  ::PostMessageA(window, WM_CLOSE, 0, 0);
  // Exit code 0 shows that closing ended the program normally, not the Kill in ChildProcess's
  // destructor, which ends it with 1.
  ASSERT_TRUE(orvel.Wait(20000)) << "Orvel.exe did not end";
  EXPECT_EQ(0u, orvel.ExitCode());
}

}  // namespace

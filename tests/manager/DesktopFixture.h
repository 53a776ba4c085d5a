#pragma once

// The main window on a Wine desktop with a task bar (tests/support/ShellDesktop.h),
// driven as a user drives it: the mouse on the tray icon, keys in its menu.
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {

// Wine's task bar has a button window for the start menu and one for each
// window it shows.
int TaskBarButtons();
// The task bar's button for a top-level window (Wine keeps the window's
// handle as the button's id); nullptr while it shows none.
HWND TaskBarButtonOf(HWND window);
// The keys down a menu to its `downs`th entry, then Enter.
void PressDownsAndEnter(int downs);

// The main window as the program's main form, placed low enough that a
// notice cannot open below it and opens over its lower edge; one profile
// "Cafe - WLAN", not yet active, the tray menu's third entry.
class DesktopWindowTest : public MainWindowTest {
 protected:
  void TearDown() override;

  void OpenLow();
  // The mouse right-clicks the icon in the task bar, then the keys go down
  // the menu to its `downs`th entry and choose it; returns once the chosen
  // entry's handler has run.
  void RightClickTrayIconAndPick(int downs);
  // The main form is let go and the window closed, for the next case.
  void CloseWindow();

  test_support::CurrentFolderForThisTest current{"zalt-desktop-"};
};

}  // namespace orvel_test

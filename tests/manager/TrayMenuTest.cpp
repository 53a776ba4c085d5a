#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Bitmap.h"
#include "platform/PopupMenu.h"
#include "platform/TrayIcon.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/ShellDesktop.h"

namespace orvel_test {
namespace {

using platform::PopupMenu;

platform::Bitmap* shownMenu = nullptr;
bool menuOpened = false;
UINT readDelay = 0;

// Runs in the menu's own loop: what the screen shows of the menu window,
// then the menu closed.
void CALLBACK ReadShownMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  HWND popup = ::FindWindowA("#32768", nullptr);
  if (popup && ::IsWindowVisible(popup)) {
    ::UpdateWindow(popup);
    RECT r;
    ::GetWindowRect(popup, &r);
    shownMenu->SetSize(r.right - r.left, r.bottom - r.top);
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(shownMenu->DC(), 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
  }
  ::EndMenu();
}

// "" when the rows [top, top + height) of `expected` show as the rows from
// `actualTop` of `actual`, over the width both pictures have.
std::string RowsDifference(const platform::Bitmap& expected, int top, const platform::Bitmap& actual, int actualTop,
                           int height) {
  const int width = std::min(expected.Width(), actual.Width());
  platform::Bitmap want, got;
  want.SetSize(width, height);
  got.SetSize(width, height);
  ::BitBlt(want.DC(), 0, 0, width, height, expected.DC(), 0, top, SRCCOPY);
  ::BitBlt(got.DC(), 0, 0, width, height, actual.DC(), 0, actualTop, SRCCOPY);
  return test_support::PictureDifference(want, got);
}

// How the menu is opened: by the message the shell sends for a right click,
// or by a real right click on the icon in the task bar, the mouse resting
// there while the menu is open.
enum class Opening { Message, RightClick };

class TrayMenu : public MainWindowTest {
 protected:
  // The tray menu as the screen shows it `readAfter` ms after it opened.
  void ShowMenu(platform::Bitmap& image, Opening opening, UINT readAfter) {
    shownMenu = &image;
    menuOpened = false;
    readDelay = readAfter;
    form->PM_TrayIcon->OnPopup = [](platform::Component*) {
      menuOpened = true;
      ::SetTimer(nullptr, 0, readDelay, ReadShownMenu);
    };
    if (opening == Opening::RightClick) {
      RightClickTrayIcon(menuOpened);
    } else {
      ::PostMessageA(form->TrayIcon->WindowHandle(), platform::TrayIcon::kCallbackMessage, 1, WM_RBUTTONUP);
      Pump();
    }
    form->PM_TrayIcon->OnPopup = nullptr;
    shownMenu = nullptr;
  }

  // The menu without profiles and then with one, as the screen shows them;
  // the four fixed entries look the same in both.
  void ExpectFixedEntriesWhole(Opening opening, UINT readAfter) {
    platform::Bitmap bare, withProfile;
    Open();
    ASSERT_EQ(4, form->PM_TrayIcon->Count());
    ShowMenu(bare, opening, readAfter);
    form.reset();
    WriteSettings(SettingsWithProfiles(1));
    Open();
    ASSERT_EQ(5, form->PM_TrayIcon->Count());
    ShowMenu(withProfile, opening, readAfter);
    ASSERT_FALSE(bare.Empty()) << "the menu without profiles was not found on the screen";
    ASSERT_FALSE(withProfile.Empty()) << "the menu with a profile was not found on the screen";

    const int item = PopupMenu::kItemHeight, separator = PopupMenu::kSeparatorHeight;
    // The frame around the entries, from the menu with a profile.
    const int margin = (withProfile.Height() - (3 * item + 2 * separator)) / 2;
    ASSERT_GE(margin, 0);
    EXPECT_EQ(withProfile.Height() - item, bare.Height()) << "the menu has no room for its four fixed entries";
    const int fixedEnd = margin + 2 * item + 2 * separator;
    EXPECT_EQ("", RowsDifference(withProfile, 0, bare, 0, fixedEnd))
        << "the fixed entries look other than with a profile";
    const int first = margin + item, last = margin + 2 * item + separator;
    EXPECT_EQ("", RowsDifference(bare, first, bare, last, separator)) << "the last separator is not drawn as the first";
    EXPECT_EQ("", RowsDifference(withProfile, withProfile.Height() - margin, bare, bare.Height() - margin, margin))
        << "the menu's frame below the entries differs";
  }
};

TEST_F(TrayMenu, WithoutProfilesShowsItsFourFixedEntriesAsWithProfiles) {
  ExpectFixedEntriesWhole(Opening::Message, 200);
}

// The menu opens where the mouse rests on the icon, where the task bar shows
// the icon's tip a moment later.
TEST_F(TrayMenu, OpenedByTheMouseOnTheTaskBarKeepsItsFourFixedEntriesOnTheScreen) {
  if (!test_support::InShellDesktop()) return test_support::RunInShellDesktop();
  ExpectFixedEntriesWhole(Opening::RightClick, 2000);
}

BOOL CALLBACK FindShownTip(HWND hwnd, LPARAM found) {
  char name[32] = {}, text[128] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  if (std::string(name) != TOOLTIPS_CLASSA || !::IsWindowVisible(hwnd)) return TRUE;
  ::SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  *reinterpret_cast<std::string*>(found) = text;
  return FALSE;
}

// The tip leaves the icon while the menu is open; once the menu has closed,
// the mouse resting on the icon shows it again.
TEST_F(TrayMenu, TheIconsTipComesBackWhenTheMenuCloses) {
  if (!test_support::InShellDesktop()) return test_support::RunInShellDesktop();
  Open();
  platform::Bitmap menu;
  ShowMenu(menu, Opening::RightClick, 300);
  ASSERT_FALSE(menu.Empty()) << "the menu was not found on the screen";
  // The task bar's tooltip follows the mouse on the icon, the window of
  // another program's.
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dwFlags = MOUSEEVENTF_MOVE;
  move.mi.dx = 1;
  ::SendInput(1, &move, sizeof move);
  std::string tip;
  for (int i = 0; i < 150 && tip.empty(); ++i) {
    Pump();
    ::EnumWindows(FindShownTip, reinterpret_cast<LPARAM>(&tip));
  }
  EXPECT_EQ("Zalt Addrova", tip);
}

}  // namespace
}  // namespace orvel_test

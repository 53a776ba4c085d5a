#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/GlossButton.h"
#include "platform/Application.h"
#include "platform/BalloonHint.h"
#include "platform/Bitmap.h"
#include "platform/GdiObject.h"
#include "platform/PopupMenu.h"
#include "platform/TrayIcon.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/ShellDesktop.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {
namespace {

enum class Route { Button, Enter, TrayMenu };

int menuKeysDown = 0;

BOOL CALLBACK CountShownButton(HWND hwnd, LPARAM count) {
  if (::IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Wine's task bar has a button window for the start menu and one for each
// window it shows.
int TaskBarButtons() {
  int count = 0;
  ::EnumChildWindows(::FindWindowA("Shell_TrayWnd", nullptr), CountShownButton, reinterpret_cast<LPARAM>(&count));
  return count;
}

void CALLBACK PressMenuKeys(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  std::vector<INPUT> keys;
  auto press = [&keys](WORD key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    keys.push_back(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    keys.push_back(input);
  };
  for (int i = 0; i < menuKeysDown; ++i) press(VK_DOWN);
  press(VK_RETURN);
  ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// The main window on a desktop with a task bar, placed low enough that a
// notice cannot open below it and opens over its lower edge; one profile,
// not yet active.
class DesktopNotice : public MainWindowTest {
 protected:
  void TearDown() override {
    platform::Application::Instance().SetMainForm(nullptr);
    MainWindowTest::TearDown();
  }

  void OpenLow() {
    WriteSettings(
        "[Orvel Settings]\r\n#_profiles=1\r\n[Profile1]\r\nprofile_name=Cafe - WLAN\r\nIP=\r\nSM=\r\nGW=\r\n"
        "DNS1=\r\nDNS2=\r\nproxy_IP=\r\nproxy_port=\r\nuse_ip=dhcp\r\nuse_dns=dhcp\r\nuse_proxy=0\r\n"
        "kill_browsers=0\r\nprofile_applied=0\r\n");
    Open();
    // As in the program: the main form's task-bar button is the application's window.
    platform::Application::Instance().SetMainForm(form.get());
    HWND window = form->WindowHandle();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT r;
    ::GetWindowRect(window, &r);
    ::SetWindowPos(window, nullptr, r.left, monitor.rcWork.bottom - (r.bottom - r.top) - 10, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    Pump();
  }

  // The screen's pixels at the notice against the notice's own picture,
  // inside its outline; "" when they are the same.
  std::string ScreenAgainstPicture() {
    HWND balloon = form->Hint->WindowHandle();
    platform::Bitmap picture;
    test_support::ComposedImage(balloon, picture);
    platform::Bitmap screen;
    test_support::ScreenImage(balloon, screen);
    platform::OwnedRegion outline(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(balloon, outline.Get()) == ERROR) return "the notice has no outline";
    return test_support::PictureDifference(picture, screen, outline.Get());
  }

  // As a user does it: the mouse right-clicks the icon in the task bar,
  // then the keys go down the menu to its `downs`th entry and choose it.
  void RightClickTrayIconAndPick(int downs) {
    menuKeysDown = downs;
    static bool opened;
    opened = false;
    // The keys follow once the menu has opened and holds the keyboard.
    form->PM_TrayIcon->OnPopup = [](platform::Component*) {
      opened = true;
      ::SetTimer(nullptr, 0, 100, PressMenuKeys);
    };
    RightClickTrayIcon(opened);
    for (int i = 0; i < 100 && !form->Hint->Showing(); ++i) Pump();
    form->PM_TrayIcon->OnPopup = nullptr;
  }

  void Give(Route route) {
    HWND apply = form->Button_ApplyProfile->WindowHandle();
    switch (route) {
      case Route::Button:
        ClickItem(form->XPBar_Profiles, 0);
        Click(form->Button_ApplyProfile);
        break;
      case Route::Enter:
        ClickItem(form->XPBar_Profiles, 0);
        ::SetFocus(apply);
        ::PostMessageA(apply, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageA(apply, WM_KEYUP, VK_RETURN, 0xC0000001);
        Pump();
        break;
      case Route::TrayMenu:
        RightClickTrayIconAndPick(3);
        break;
    }
  }

  test_support::CurrentFolderForThisTest current{"zalt-desktop-"};
};

TEST_F(DesktopNotice, ANoticeOverTheWindowIsOnTheScreenByEveryRoute) {
  if (!test_support::InShellDesktop()) return test_support::RunInShellDesktop();
  const struct {
    Route route;
    const char* name;
    const char* notice;
  } routes[] = {
      {Route::Button, "the Apply Profile button", "Cafe - WLAN is activated !"},
      {Route::Enter, "Enter on the focused Apply Profile button", "Cafe - WLAN is activated !"},
      {Route::TrayMenu, "the profile's entry in the tray menu", "Cafe - WLAN is activated !"},
  };
  for (const auto& route : routes) {
    SCOPED_TRACE(route.name);
    OpenLow();
    // The start button and the program's.
    for (int i = 0; i < 100 && TaskBarButtons() < 2; ++i) Pump();
    const int buttons = TaskBarButtons();
    ASSERT_EQ(2, buttons);
    Give(route.route);
    // As the system does once a menu in front closes: the window is active
    // again (a no-op where it already was).
    ::SetForegroundWindow(form->WindowHandle());
    for (int i = 0; i < 10; ++i) Pump();
    ASSERT_TRUE(form->Hint->Showing());
    EXPECT_EQ(route.notice, form->Hint->CurrentText());
    RECT notice, window, over;
    ::GetWindowRect(form->Hint->WindowHandle(), &notice);
    ::GetWindowRect(form->WindowHandle(), &window);
    ASSERT_TRUE(::IntersectRect(&over, &notice, &window) && ::EqualRect(&over, &notice))
        << "the notice does not open over the window";
    EXPECT_EQ("", ScreenAgainstPicture());
    EXPECT_EQ(buttons, TaskBarButtons()) << "the notice has a button in the task bar";
    platform::Application::Instance().SetMainForm(nullptr);
    form.reset();
    Pump();
  }
}

}  // namespace
}  // namespace orvel_test

#include <gtest/gtest.h>

#include <string>

#include "controls/GlossButton.h"
#include "platform/BalloonHint.h"
#include "platform/Bitmap.h"
#include "platform/GdiObject.h"
#include "tests/manager/DesktopFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/ShellDesktop.h"

namespace orvel_test {
namespace {

enum class Route { Button, Enter, TrayMenu };

class DesktopNotice : public DesktopWindowTest {
 protected:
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
        for (int i = 0; i < 100 && !form->Hint->Showing(); ++i) Pump();
        break;
    }
  }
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
    CloseWindow();
  }
}

}  // namespace
}  // namespace orvel_test

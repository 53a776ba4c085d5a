#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Image.h"
#include "tests/manager/DesktopFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/ShellDesktop.h"

namespace orvel_test {
namespace {

// What a user sees of a real message box while it shows. The box's own
// modal loop runs the watch from a timer; the watch closes the box itself,
// so the test never waits for a user.
struct BoxWatch {
  HWND form = nullptr;
  POINT banner{};  // where the mouse clicks the form, in its client area
  int ticks = 0;
  int ticksSinceClick = -1;
  HWND box = nullptr;
  HWND owner = nullptr;
  bool formEnabled = true;
  bool formShown = false;
  bool boxInFront = false;
  bool bannerOnForm = false;
  std::string text;
  platform::Bitmap shown;  // the screen at the box when it first showed
  std::string afterClick = "the box did not show";
};

BoxWatch* watch = nullptr;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM found) {
  char name[16] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  if (std::strcmp(name, "#32770") != 0 || !::IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

void LeftClickAt(POINT at) {
  ::SetCursorPos(at.x, at.y);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(2, click, sizeof(INPUT));
}

void CALLBACK WatchBox(HWND, UINT, UINT_PTR id, DWORD) {
  BoxWatch& w = *watch;
  ++w.ticks;
  if (!w.box) {
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&w.box));
    if (!w.box && w.ticks > 400) ::KillTimer(nullptr, id);
    if (!w.box) return;
    ::RedrawWindow(w.box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    w.owner = ::GetWindow(w.box, GW_OWNER);
    w.formEnabled = ::IsWindowEnabled(w.form) != FALSE;
    w.formShown = ::IsWindowVisible(w.form) && !::IsIconic(w.form);
    char text[1024] = {};
    ::GetDlgItemTextA(w.box, 0xFFFF, text, sizeof text);
    w.text = text;
    RECT r;
    ::GetWindowRect(w.box, &r);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    w.boxInFront = ::GetAncestor(::WindowFromPoint(middle), GA_ROOT) == w.box;
    // Where the form is now: one restored for the box has just come back.
    ::MapWindowPoints(w.form, nullptr, &w.banner, 1);
    w.bannerOnForm = ::GetAncestor(::WindowFromPoint(w.banner), GA_ROOT) == w.form;
    test_support::ScreenImage(r, w.shown);
    LeftClickAt(w.banner);
    w.ticksSinceClick = 0;
    return;
  }
  // The click and what it set off are handled before the next ticks.
  if (++w.ticksSinceClick < 4) return;
  RECT r;
  ::GetWindowRect(w.box, &r);
  platform::Bitmap now;
  test_support::ScreenImage(r, now);
  w.afterClick = test_support::PictureDifference(w.shown, now);
  ::KillTimer(nullptr, id);
  ::PostMessageA(w.box, WM_COMMAND, IDOK, 0);
}

using DesktopBox = DesktopWindowTest;

TEST_F(DesktopBox, ARefusalAfterATrayPickStaysInFrontOfItsDisabledWindow) {
  if (!test_support::InShellDesktop()) return test_support::RunInShellDesktop();
  const struct {
    const char* name;
    bool minimised;
  } cases[] = {
      {"the window shown", false},
      {"the window minimised to the tray", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenLow();
    platform::Application::Instance().SetMessageBoxService(nullptr);
    // Someone edits the file in Notepad while Orvel runs.
    WriteSettings(ReadSettings() + "; edited\r\n");
    HWND window = form->WindowHandle();
    if (c.minimised) {
      ::SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      for (int i = 0; i < 100 && ::IsWindowVisible(window); ++i) Pump();
      ASSERT_FALSE(::IsWindowVisible(window));
    }
    BoxWatch seen;
    seen.form = window;
    const RECT banner = form->Image1->BoundsRect();
    seen.banner = POINT{banner.left + 20, (banner.top + banner.bottom) / 2};
    watch = &seen;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, WatchBox);
    RightClickTrayIconAndPick(3);
    ::KillTimer(nullptr, timer);
    watch = nullptr;
    ASSERT_NE(nullptr, seen.box) << "no message box showed";
    EXPECT_NE(std::string::npos, seen.text.find("was changed since Orvel loaded it")) << seen.text;
    EXPECT_NE(std::string::npos, seen.text.find("The profile was not activated.")) << seen.text;
    EXPECT_EQ(window, seen.owner) << "the box is not owned by the window";
    EXPECT_TRUE(seen.formShown) << "the window is not on the screen";
    EXPECT_FALSE(seen.formEnabled) << "the window takes input while the box shows";
    EXPECT_TRUE(seen.boxInFront) << "the box is not in front when it shows";
    EXPECT_TRUE(seen.bannerOnForm) << "the click does not reach the form";
    EXPECT_EQ("", seen.afterClick) << "after a click on the banner";
    EXPECT_FALSE(::IsWindow(seen.box));
    EXPECT_TRUE(::IsWindowEnabled(window));
    CloseWindow();
  }
}

}  // namespace
}  // namespace orvel_test

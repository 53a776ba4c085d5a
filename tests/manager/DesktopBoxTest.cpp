#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Image.h"
#include "tests/manager/DesktopFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/ShellDesktop.h"

namespace orvel_test {
namespace {

// What a user sees of a real message box while it shows, and after they
// did something to the program. The box's own modal loop runs the watch
// from a timer; the watch closes every box itself, so the test never waits
// for a user.
struct BoxWatch {
  HWND form = nullptr;
  // What the user does once the box shows: called every tick from then on
  // with the ticks since, until it returns true.
  std::function<bool(BoxWatch&, int)> act;
  int ticks = 0;
  int ticksSinceShown = -1;
  int ticksSinceDone = -1;
  HWND box = nullptr;
  // When the box first showed.
  HWND owner = nullptr;
  bool formEnabled = true;
  bool formShown = false;
  bool boxInFront = false;
  std::string text;
  platform::Bitmap shown;  // the screen at the box
  // The most boxes shown at one moment since.
  size_t mostBoxes = 0;
  // Once what the user did has been handled.
  std::vector<HWND> boxesAfter;
  bool formEnabledAfter = true;
  bool formShownAfter = false;
  bool boxInFrontAfter = false;
  std::string afterAct = "the box did not show";
  bool enterClosedTheBox = true;
};

BoxWatch* watch = nullptr;

BOOL CALLBACK CollectBoxes(HWND hwnd, LPARAM boxes) {
  char name[16] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  if (std::strcmp(name, "#32770") == 0 && ::IsWindowVisible(hwnd))
    reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> ShownBoxes() {
  std::vector<HWND> boxes;
  ::EnumThreadWindows(::GetCurrentThreadId(), CollectBoxes, reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

bool InFront(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  return ::GetAncestor(::WindowFromPoint(middle), GA_ROOT) == window;
}

bool Shown(HWND window) { return ::IsWindowVisible(window) && !::IsIconic(window); }

void CALLBACK WatchBox(HWND, UINT, UINT_PTR id, DWORD) {
  BoxWatch& w = *watch;
  ++w.ticks;
  if (!w.box) {
    const std::vector<HWND> boxes = ShownBoxes();
    if (boxes.empty() && w.ticks > 400) ::KillTimer(nullptr, id);
    if (boxes.empty()) return;
    w.box = boxes.front();
    ::RedrawWindow(w.box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    w.owner = ::GetWindow(w.box, GW_OWNER);
    w.formEnabled = ::IsWindowEnabled(w.form) != FALSE;
    w.formShown = Shown(w.form);
    char text[1024] = {};
    ::GetDlgItemTextA(w.box, 0xFFFF, text, sizeof text);
    w.text = text;
    w.boxInFront = InFront(w.box);
    test_support::ScreenImage(w.box, w.shown);
    w.ticksSinceShown = 0;
  }
  w.mostBoxes = std::max(w.mostBoxes, ShownBoxes().size());
  if (w.ticksSinceDone < 0) {
    if (w.act(w, w.ticksSinceShown++)) w.ticksSinceDone = 0;
    return;
  }
  // What the user did, and what it set off, is handled before the next ticks.
  ++w.ticksSinceDone;
  if (w.ticksSinceDone == 4) {
    w.boxesAfter = ShownBoxes();
    w.formEnabledAfter = ::IsWindowEnabled(w.form) != FALSE;
    w.formShownAfter = Shown(w.form);
    w.boxInFrontAfter = ::IsWindow(w.box) && InFront(w.box);
    platform::Bitmap now;
    test_support::ScreenImage(w.box, now);
    w.afterAct = test_support::PictureDifference(w.shown, now);
    // The user answers the box with Enter, which ends its loop and this watch.
    PressDownsAndEnter(0);
  } else if (w.ticksSinceDone == 10) {
    w.enterClosedTheBox = false;
    ::KillTimer(nullptr, id);
    // The last box first: each box ends a modal loop inside the one before.
    const std::vector<HWND> boxes = ShownBoxes();
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) ::PostMessageA(*box, WM_COMMAND, IDOK, 0);
  }
}

// A refusal box shows after a pick from the tray menu: someone edited the
// file in Notepad while Orvel ran. `act` is what the user does then.
class DesktopBox : public DesktopWindowTest {
 protected:
  void ShowRefusal(bool minimised, std::function<bool(BoxWatch&, int)> act) {
    OpenLow();
    platform::Application::Instance().SetMessageBoxService(nullptr);
    WriteSettings(ReadSettings() + "; edited\r\n");
    HWND window = form->WindowHandle();
    if (minimised) {
      ::SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      for (int i = 0; i < 100 && ::IsWindowVisible(window); ++i) Pump();
      ASSERT_FALSE(::IsWindowVisible(window));
    }
    seen = std::make_unique<BoxWatch>();
    seen->form = window;
    seen->act = std::move(act);
    watch = seen.get();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, WatchBox);
    RightClickTrayIconAndPick(3);
    ::KillTimer(nullptr, timer);
    watch = nullptr;
    ASSERT_NE(nullptr, seen->box) << "no message box showed";
    EXPECT_NE(std::string::npos, seen->text.find("was changed since Orvel loaded it")) << seen->text;
    EXPECT_NE(std::string::npos, seen->text.find("The profile was not activated.")) << seen->text;
    EXPECT_EQ(window, seen->owner) << "the box is not owned by the window";
    EXPECT_TRUE(seen->formShown) << "the window is not on the screen";
    EXPECT_FALSE(seen->formEnabled) << "the window takes input while the box shows";
    EXPECT_TRUE(seen->boxInFront) << "the box is not in front when it shows";
  }

  // The box and its window as they must be after whatever the user did, and
  // once the box is closed.
  void ExpectTheBoxInFrontOfItsDisabledWindow() {
    EXPECT_EQ(1u, seen->mostBoxes) << "a second box showed";
    EXPECT_EQ(std::vector<HWND>{seen->box}, seen->boxesAfter) << "not the one box of the refusal";
    EXPECT_TRUE(seen->boxInFrontAfter) << "the box is not in front";
    EXPECT_TRUE(seen->formShownAfter) << "the window is not on the screen";
    EXPECT_FALSE(seen->formEnabledAfter) << "the window takes input while the box shows";
    EXPECT_EQ("", seen->afterAct) << "the screen at the box";
    EXPECT_TRUE(seen->enterClosedTheBox) << "the box does not have the keyboard";
    EXPECT_FALSE(::IsWindow(seen->box));
    EXPECT_TRUE(::IsWindowEnabled(form->WindowHandle()));
  }

  std::unique_ptr<BoxWatch> seen;
};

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
    bool bannerOnForm = false;
    ShowRefusal(c.minimised, [this, &bannerOnForm](BoxWatch& w, int) {
      // Where the form is now: one restored for the box has just come back.
      const RECT banner = form->Image1->BoundsRect();
      POINT at{banner.left + 20, (banner.top + banner.bottom) / 2};
      ::MapWindowPoints(w.form, nullptr, &at, 1);
      bannerOnForm = ::GetAncestor(::WindowFromPoint(at), GA_ROOT) == w.form;
      ClickAt(at);
      return true;
    });
    EXPECT_TRUE(bannerOnForm) << "the click does not reach the form";
    ExpectTheBoxInFrontOfItsDisabledWindow();
    CloseWindow();
  }
}

// Whatever route brings the program to the front while a box shows brings
// the box; nothing of the program starts behind it.
TEST_F(DesktopBox, TheTaskBarAndTheTrayIconBringTheBoxToTheFrontAndStartNothingElse) {
  if (!test_support::InShellDesktop()) return test_support::RunInShellDesktop();
  const HWND application = platform::Application::Instance().Handle();
  const int doubleClickTicks = static_cast<int>(::GetDoubleClickTime()) / 50 + 4;
  bool picked = false;
  const struct {
    const char* name;
    std::function<bool(BoxWatch&, int)> act;
  } cases[] = {
      {"a click on the task-bar button",
       [application](BoxWatch&, int) {
         HWND button = TaskBarButtonOf(application);
         if (!button) ADD_FAILURE() << "the task bar shows no button for the program";
         RECT r{};
         ::GetWindowRect(button, &r);
         ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
         return true;
       }},
      {"a pick from the tray menu",
       [&picked](BoxWatch&, int tick) {
         // Should the menu open, its profile entry is chosen.
         if (tick == 0) {
           ClickAt(TrayIconPoint(), MouseButton::kRight);
           picked = false;
         }
         HWND menu = ::FindWindowA("#32768", nullptr);
         if (!picked && menu && ::IsWindowVisible(menu)) {
           picked = true;
           PressDownsAndEnter(3);
         }
         return tick >= 30;
       }},
      {"a left click on the tray icon",
       [doubleClickTicks](BoxWatch&, int tick) {
         if (tick == 0) ClickAt(TrayIconPoint());
         return tick >= doubleClickTicks;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRefusal(false, c.act);
    ExpectTheBoxInFrontOfItsDisabledWindow();
    CloseWindow();
  }
}

}  // namespace
}  // namespace orvel_test

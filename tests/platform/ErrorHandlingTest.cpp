// Errors raised by handlers that Windows calls, through real window messages:
// each ends its handler, the default handler shows it, and the program runs on.
#include <functional>
#include <string>

#include "ShellFixture.h"
#include "platform/CustomControl.h"
#include "platform/MenuItem.h"
#include "platform/Panel.h"
#include "platform/PlatformError.h"
#include "platform/PopupMenu.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"

namespace {

// One way a handler can fail, paired with the text the default handler is expected to show for it.
struct Raising {
  const char* what;
  std::function<void()> raise;
  std::string message;
};

// Something that is no std::exception, and one of the platform's errors.
const Raising kRaisings[] = {
    {"a value", [] { throw 42; }, platform::kUnknownErrorText},
    {"a platform error", [] { throw platform::PlatformError("Unable to write to C:\\x.ini"); },
     "Unable to write to C:\\x.ini."},
};

// A custom control whose Paint counts its calls and then raises every time. It keeps a reference
// to its Raising, which must outlive the control.
class FailingPaint : public platform::CustomControl {
 public:
  FailingPaint(platform::Component* owner, const Raising& raising) : CustomControl(owner), raising_(raising) {}
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    raising_.raise();
  }

 private:
  const Raising& raising_;
};

// A windowed control that raises when Enter arrives as a dialog key, and leaves every other
// message to the base handler.
class FailingDialogKey : public platform::WinControl {
 public:
  FailingDialogKey(platform::Component* owner, const Raising& raising) : WinControl(owner), raising_(raising) {}
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == platform::CM_DIALOGKEY && wParam == VK_RETURN) raising_.raise();
    return WinControl::WndProc(msg, wParam, lParam);
  }

 private:
  const Raising& raising_;
};

class ErrorHandling : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The caption of every error box is checked against this application title.
    platform::Application::Instance().SetTitle("Zalt Addrova");
  }
  // A test that makes its form the main form: a failed assertion must not
  // leave the application with a destroyed one for the tests after it.
  void TearDown() override {
    platform::Application::Instance().SetMainForm(nullptr);
    ShellFixture::TearDown();
  }

  // Every box shown so far is the default handler's for `raising`; then forgotten.
  void ExpectBoxes(size_t count, const Raising& raising) {
    EXPECT_EQ(count, boxes_.boxes.size());
    for (const auto& box : boxes_.boxes) {
      EXPECT_EQ(raising.message, box.text);
      EXPECT_EQ("Zalt Addrova", box.caption);
      EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), box.flags);
    }
    boxes_.boxes.clear();
  }

  // A 100 × 50 panel at (10, 10), used by the click tests and placed again on the second form.
  static constexpr const char* kPanel =
      "  object P: TPanel\n    Left = 10\n    Top = 10\n    Width = 100\n    Height = 50\n  end\n";
};

TEST_F(ErrorHandling, AClickHandlerThatRaisesEndsThereAndTheNextClickRunsItAgain) {
  for (const Raising& raising : kRaisings) {
    SCOPED_TRACE(raising.what);
    BuildShell(kPanel);
    auto& panel = Get<platform::Panel>("P");
    int clicks = 0;
    panel.OnClick = [&](platform::Component*) {
      ++clicks;
      raising.raise();
    };
    // The second click shows that the first raise left the handler callable. Each raise must show
    // exactly one box.
    ClickAt(panel.WindowHandle(), 20, 20);
    ClickAt(panel.WindowHandle(), 20, 20);
    EXPECT_EQ(2, clicks);
    ExpectBoxes(2, raising);
  }
}

TEST_F(ErrorHandling, APaintThatRaisesStillEndsThePaintSoTheWindowAsksForNoMore) {
  for (const Raising& raising : kRaisings) {
    SCOPED_TRACE(raising.what);
    BuildShell("");
    auto* control = new FailingPaint(form_.get(), raising);
    control->SetBounds(10, 10, 60, 30);
    control->SetParent(form_.get());
    // Lets the first paints, and the boxes they raise, happen before counting, so only the forced
    // repaint is measured.
    PumpFor(50);
    boxes_.boxes.clear();
    control->paints = 0;

    HWND hwnd = control->WindowHandle();
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    // UpdateWindow paints before it returns, so exactly one paint must have run. The update region
    // must then be empty, or Windows would keep sending WM_PAINT.
    EXPECT_EQ(1, control->paints);
    EXPECT_FALSE(::GetUpdateRect(hwnd, nullptr, FALSE)) << "the failed paint left the window invalid";
    PumpFor(100);
    EXPECT_EQ(1, control->paints) << "the window is painted again and again";
    ExpectBoxes(1, raising);
  }
}

TEST_F(ErrorHandling, ATimerHandlerThatRaisesKeepsTheTimerTicking) {
  for (const Raising& raising : kRaisings) {
    SCOPED_TRACE(raising.what);
    BuildShell("  object Timer1: TTimer\n    Interval = 10\n  end\n");
    int ticks = 0;
    Get<platform::Timer>("Timer1").OnTimer = [&](platform::Component*) {
      ++ticks;
      raising.raise();
    };
    // At 10 ms, the timer must fire at least three times within 3 s even though every handler
    // raises.
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }, 3000));
    Get<platform::Timer>("Timer1").SetEnabled(false);
    // The timer is disabled before counting, so the number of boxes matches the number of ticks
    // exactly.
    ExpectBoxes(static_cast<size_t>(ticks), raising);
  }
}

TEST_F(ErrorHandling, ADialogKeyHandlerThatRaisesLeavesTheLoopRunning) {
  for (const Raising& raising : kRaisings) {
    SCOPED_TRACE(raising.what);
    BuildShell("  object P: TPanel\n    Left = 10\n    Top = 10\n    TabStop = True\n  end\n");
    auto* failing = new FailingDialogKey(form_.get(), raising);
    failing->SetBounds(10, 80, 50, 20);
    failing->SetParent(form_.get());
    HWND panel = Get<platform::Panel>("P").Handle();
    ::SetFocus(panel);
    ::PostMessageA(panel, WM_KEYDOWN, VK_RETURN, 1);
    // The Enter was posted rather than sent, so it goes through the message loop's dialog-key
    // handling during Pump.
    int clicks = 0;
    Get<platform::Panel>("P").OnClick = [&](platform::Component*) { ++clicks; };
    Pump();
    ExpectBoxes(1, raising);
    // A click after the failure proves that the loop still dispatches messages.
    ClickAt(panel, 5, 5);
    EXPECT_EQ(1, clicks);
  }
}

TEST_F(ErrorHandling, ACreationHandlerThatRaisesSkipsTheRestAndTheWindowStillOpens) {
  for (const Raising& raising : kRaisings) {
    SCOPED_TRACE(raising.what);
    // The form is built without a window, so OnCreate can be set before CreateAndShow runs it.
    platform::Form& form = Build("", false);
    bool after = false;
    form.OnCreate = [&](platform::Component*) {
      raising.raise();
      after = true;
    };
    form.CreateAndShow();
    Pump();
    // The raise ends OnCreate before after is set, yet the form is still shown.
    EXPECT_FALSE(after);
    EXPECT_TRUE(::IsWindowVisible(form.WindowHandle()));
    ExpectBoxes(1, raising);
  }
}

// The box goes in front of the form the user works in, never of a hidden
// window of the tray or its menu: the active form, else the main form, which
// comes back from the tray for it.
TEST_F(ErrorHandling, TheBoxBelongsToTheFormTheUserWorksIn) {
  // The platform error is used here, so each box's text is its message with a period added.
  const Raising& raising = kRaisings[1];
  BuildShell(
      "  object TrayIcon: TJvTrayIcon\n    PopupMenu = PM_TrayIcon\n"
      "    Visibility = [tvVisibleTaskBar, tvVisibleTaskList, tvAutoHide, tvRestoreClick, tvMinimizeClick]\n  end\n"
      "  object PM_TrayIcon: TJvPopupMenu\n    object Profile1: TMenuItem\n      Caption = 'Cafe - WLAN'\n"
      "    end\n  end\n");
  // Making this form the main form gives the box a form to fall back on when no form is active;
  // TearDown clears it again.
  platform::Application::Instance().SetMainForm(form_.get());
  auto& tray = Get<platform::TrayIcon>("TrayIcon");
  auto& menu = Get<platform::PopupMenu>("PM_TrayIcon");
  menu.Item(0)->OnClick = [&](platform::Component*) { raising.raise(); };
  // When the menu opens, the queued Down and Enter keys pick its first item, whose handler raises.
  menu.OnPopup = [&](platform::Component*) {
    ::PostMessageA(menu.WindowHandle(), WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(menu.WindowHandle(), WM_KEYDOWN, VK_RETURN, 0);
  };
  auto pickFromTray = [&] {
    ::SendMessageA(tray.WindowHandle(), platform::TrayIcon::kCallbackMessage, 1, WM_RBUTTONUP);
    Pump();
  };
  platform::Form second;
  // A second form at x = 420 with its own panel P, shown where the description places it.
  second.LoadDescriptionText("object Second: TForm\n  Left = 420\n  Top = 0\n  ClientWidth = 200\n"
                             "  ClientHeight = 100\n  Position = poDesigned\n  Visible = True\n" +
                             std::string(kPanel) + "end\n");
  second.CreateAndShow();
  second.Find<platform::Panel>("P")->OnClick = [&](platform::Component*) { raising.raise(); };
  const struct {
    const char* name;
    std::function<void()> act;
    HWND owner;
  } cases[] = {
      {"a pick from the tray menu", pickFromTray, form_->WindowHandle()},
      {"a pick from the tray menu, the window in the tray",
       [&] {
         // The main form goes into the tray first. It is still the expected owner, so the box must
         // bring it back.
         tray.MinimizeToTray();
         pickFromTray();
       },
       form_->WindowHandle()},
      {"a click on a second form",
       [&] {
         ::SetActiveWindow(second.WindowHandle());
         ClickAt(second.Find<platform::Panel>("P")->WindowHandle(), 20, 20);
       },
       second.WindowHandle()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    ASSERT_EQ(1u, boxes_.boxes.size());
    EXPECT_EQ(c.owner, boxes_.boxes[0].owner);
    // The owner must be visible and not minimised, so a form hidden in the tray has to be restored
    // before its box shows.
    EXPECT_TRUE(::IsWindowVisible(c.owner) && !::IsIconic(c.owner)) << "the box's form is not on the screen";
    ExpectBoxes(1, raising);
  }
}

}  // namespace

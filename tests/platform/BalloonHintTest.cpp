/*
 * Checks BalloonHint on a shell form whose description asks for the default icon and a close
 * button. ActivateHint shows a topmost balloon whose stem tip sits at the middle of the lower edge
 * of the form's client area. The tests check its placement and window region, and that a new
 * notice reuses the same window. They check that it hides when its time runs out, on a click or on
 * CancelHint. They also check that a long unbroken word wraps inside a bounded width while the
 * balloon stays in the monitor's work area.
 */
#include "platform/BalloonHint.h"

#include "ShellFixture.h"

using platform::BalloonHint;

namespace {

const char kBalloon[] =
    "  object Hint: TJvBalloonHint\n"
    "    Options = [boUseDefaultIcon, boShowCloseBtn]\n"
    "  end\n";

// EnumThreadWindows callback that counts this thread's visible topmost windows of the balloon's
// window class, through the int pointed to by lParam. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CountShownBalloons(HWND hwnd, LPARAM count) {
  char name[64] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  if (::IsWindowVisible(hwnd) && (::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
      std::string(name) == "ZaltUtilityWindow") {
    ++*reinterpret_cast<int*>(count);
  }
  return TRUE;
}

class BalloonHintTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    BuildShell(kBalloon);
    hint_ = &Get<BalloonHint>("Hint");
  }

  POINT ClientBottomMiddle() const {
    RECT r;
    ::GetClientRect(form_->WindowHandle(), &r);
    // r.bottom is one past the last client row. Converted to screen coordinates, that row is where
    // the tip is expected.
    POINT p{(r.left + r.right) / 2, r.bottom};
    ::ClientToScreen(form_->WindowHandle(), &p);
    return p;
  }

  // A hint that has no window yet counts as not visible.
  bool Visible() const { return hint_->WindowHandle() && ::IsWindowVisible(hint_->WindowHandle()); }

  BalloonHint* hint_ = nullptr;
};

}  // namespace

TEST_F(BalloonHintTest, PointsAtTheMiddleOfTheLowerEdgeOfTheClientArea) {
  EXPECT_EQ(platform::boUseDefaultIcon | platform::boShowCloseBtn, hint_->Options());
  hint_->ActivateHint(form_.get(), "Profile was saved !", "Zalt Addrova", 5000);
  Pump();
  ASSERT_TRUE(hint_->Showing());
  EXPECT_TRUE(Visible());
  EXPECT_EQ("Profile was saved !", hint_->CurrentText());
  EXPECT_EQ("Zalt Addrova", hint_->CurrentHeader());

  const POINT expected = ClientBottomMiddle();
  EXPECT_EQ(expected.x, hint_->TipPoint().x);
  EXPECT_EQ(expected.y, hint_->TipPoint().y);
  RECT window;
  ::GetWindowRect(hint_->WindowHandle(), &window);
  const RECT balloon = hint_->BalloonRect();
  EXPECT_EQ(balloon.left, window.left);
  EXPECT_EQ(balloon.bottom, window.bottom);
  // The stem hangs from the tip: the balloon lies below it and around it.
  EXPECT_EQ(expected.y, window.top);
  EXPECT_LE(window.left, expected.x);
  EXPECT_GT(window.right, expected.x);
  HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(ERROR, ::GetWindowRgn(hint_->WindowHandle(), shape));
  // Region coordinates are relative to the window. Two pixels below the top, only the stem is
  // filled, so the point under the tip is inside the region and a point near the right edge is
  // not.
  EXPECT_TRUE(::PtInRegion(shape, expected.x - window.left, 2));
  EXPECT_FALSE(::PtInRegion(shape, window.right - window.left - 2, 2));
  ::DeleteObject(shape);
}

TEST_F(BalloonHintTest, ANewNoticeReplacesTheOneShown) {
  hint_->ActivateHint(form_.get(), "Max length = 5 !", "Zalt Addrova", 5000);
  const HWND first = hint_->WindowHandle();
  hint_->ActivateHint(form_.get(), "Home is activated !", "Zalt Addrova", 5000);
  Pump();
  // The second notice reuses the same window handle, and the thread enumeration confirms that only
  // one balloon is on screen.
  EXPECT_EQ(first, hint_->WindowHandle());
  EXPECT_TRUE(Visible());
  EXPECT_EQ("Home is activated !", hint_->CurrentText());
  int balloons = 0;
  ::EnumThreadWindows(::GetCurrentThreadId(), CountShownBalloons, reinterpret_cast<LPARAM>(&balloons));
  EXPECT_EQ(1, balloons);
}

TEST_F(BalloonHintTest, GoesWhenItsTimeIsUp) {
  hint_->ActivateHint(form_.get(), "Profile was saved !", "Zalt Addrova", 150);
  // With a duration of 150 ms, the balloon must still show after 40 ms and must be gone within 2
  // s.
  PumpFor(40);
  EXPECT_TRUE(hint_->Showing());
  ASSERT_TRUE(PumpUntil([this] { return !hint_->Showing(); }, 2000));
  EXPECT_FALSE(Visible());
}

TEST_F(BalloonHintTest, ClosesOnAClick) {
  hint_->ActivateHint(form_.get(), "Profile was saved !", "Zalt Addrova", 5000);
  ::SendMessageA(hint_->WindowHandle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 30));
  EXPECT_FALSE(hint_->Showing());
  EXPECT_FALSE(Visible());
  hint_->ActivateHint(form_.get(), "again", "Zalt Addrova", 5000);
  EXPECT_TRUE(Visible());
  hint_->CancelHint();
  EXPECT_FALSE(Visible());
}

TEST_F(BalloonHintTest, ALongWordBreaksWithinItselfAndTheBalloonStaysInsideTheWorkArea) {
  hint_->ActivateHint(form_.get(), "Profile was saved !", "Zalt Addrova", 5000);
  RECT oneLine;
  ::GetWindowRect(hint_->WindowHandle(), &oneLine);
  std::string word;
  while (word.size() < 179) word += "CafeWLANOffice";
  word.resize(179);
  // The form at the right end of the screen, where a wide balloon would run off it.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromWindow(form_->WindowHandle(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT form;
  ::GetWindowRect(form_->WindowHandle(), &form);
  ::SetWindowPos(form_->WindowHandle(), nullptr, work.right - (form.right - form.left) / 2, work.top + 40, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  // The long word is placed at the start, at the end and alone, so the break must fall inside the
  // word in every position.
  for (const std::string& text : {word + " is activated !", "Cafe - " + word, word}) {
    SCOPED_TRACE(text);
    hint_->ActivateHint(form_.get(), text, "Zalt Addrova", 5000);
    Pump();
    ASSERT_TRUE(Visible());
    RECT shown, inside;
    ::GetWindowRect(hint_->WindowHandle(), &shown);
    ::IntersectRect(&inside, &shown, &work);
    EXPECT_TRUE(::EqualRect(&inside, &shown)) << shown.left << "," << shown.top << " " << shown.right << ","
                                              << shown.bottom;
    // No wider than a notice may be, so the word takes several lines.
    EXPECT_LE(shown.right - shown.left, 300 + 2 * 8);
    // The width bound is 300 plus 8 on each side. The height must grow by at least 3 × 13 = 39
    // pixels over the one-line balloon measured first.
    EXPECT_GE((shown.bottom - shown.top) - (oneLine.bottom - oneLine.top), 3 * 13);
  }
}

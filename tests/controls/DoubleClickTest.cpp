/*
 * Checks that a double-click gives only one click on each control that clicks: a styled button, a
 * side-bar item, the side-bar header and a switch. The fixture places all of them on a shown form.
 * Each case sends a press, a release, a double-click press and a release straight to the control's
 * window. Clicks are counted through OnClick handlers, or for the header through the bar's folded
 * state.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "controls/GlossButton.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/SideBar.h"
#include "platform/Switch.h"

namespace {

// The second press of a double-click is no new click, on every control that
// clicks: a button, a side bar's item and header, a switch.
class DoubleClick : public testing::Test {
 protected:
  void SetUp() override {
    form.SetLeft(0);
    form.SetTop(0);
    form.SetClientSize(400, 300);
    form.Show();
    button = new controls::TGlossButton(&form);
    button->SetParent(&form);
    button->SetBounds(200, 20, 75, 25);
    button->OnClick = [this](platform::Component*) { ++buttonClicks; };
    bar = new platform::SideBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(10, 10, 153, bar->Height());
    bar->AddItem()->OnClick = [this](platform::Component*) { ++itemClicks; };
    toggle = new platform::Switch(&form);
    toggle->SetParent(&form);
    toggle->SetBounds(200, 80, 40, 20);
    toggle->OnClick = [this](platform::Component*) { ++switchClicks; };
    platform::Application::Instance().ProcessMessages();
  }

  // SendMessageA delivers the mouse message at once; ProcessMessages then runs whatever the
  // handler posted, so counts are read only after that follow-up work.
  static void Mouse(HWND target, UINT msg, WPARAM keys, POINT at) {
    ::SendMessageA(target, msg, keys, MAKELPARAM(at.x, at.y));
    platform::Application::Instance().ProcessMessages();
  }

  platform::Form form;
  controls::TGlossButton* button = nullptr;
  platform::SideBar* bar = nullptr;
  platform::Switch* toggle = nullptr;
  int buttonClicks = 0, itemClicks = 0, switchClicks = 0;
};

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

TEST_F(DoubleClick, TheSecondPressStartsNoClick) {
  struct Case {
    const char* name;
    HWND target;
    POINT at;
    std::function<int()> clicks;
  };
  const Case cases[] = {
      {"styled button", button->WindowHandle(), POINT{30, 12}, [this] { return buttonClicks; }},
      {"side-bar item", bar->WindowHandle(), Middle(bar->ItemRect(0)), [this] { return itemClicks; }},
      // The header folds the bar on each click; folded once, it stays folded.
      {"side-bar header", bar->WindowHandle(), Middle(bar->HeaderRect()), [this] { return bar->Collapsed() ? 1 : 0; }},
      {"switch", toggle->WindowHandle(), POINT{20, 10}, [this] { return switchClicks; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A plain press and release must give exactly one click.
    Mouse(c.target, WM_LBUTTONDOWN, MK_LBUTTON, c.at);
    Mouse(c.target, WM_LBUTTONUP, 0, c.at);
    EXPECT_EQ(1, c.clicks());
    // WM_LBUTTONDBLCLK stands for the second press. The control must capture the mouse for it, but
    // the release after it must not add a click.
    Mouse(c.target, WM_LBUTTONDBLCLK, MK_LBUTTON, c.at);
    EXPECT_EQ(c.target, ::GetCapture()) << "the second press holds the mouse as the first did";
    Mouse(c.target, WM_LBUTTONUP, 0, c.at);
    EXPECT_EQ(1, c.clicks());
    EXPECT_EQ(nullptr, ::GetCapture());
  }
  EXPECT_TRUE(toggle->StateOn());  // turned over once
}

/*
 * Tests a scroll box built from kColumn, holding two side bars of 20 rows each, with a bottom bar
 * and an edit outside it. The fixture fills the bars and pumps messages so layout settles, then
 * the tests drive the box with scroll and wheel messages and check rows by mapping their
 * rectangles into the box and onto the screen. Positions are compared in steps of the box's
 * 20-pixel line increment.
 */
#include "platform/ScrollBox.h"

#include "ShellFixture.h"
#include "platform/SideBar.h"

using platform::ScrollBox;
using platform::SideBar;

namespace {

const char kColumn[] =
    "  object Box: TScrollBox\n"
    "    Width = 185\n"
    "    Align = alLeft\n"
    "    VertScrollBar.Increment = 20\n"
    "    object First: TJvXPBar\n"
    "      Align = alTop\n"
    "      Caption = 'First'\n"
    "    end\n"
    "    object Second: TJvXPBar\n"
    "      Align = alTop\n"
    "      Caption = 'Second'\n"
    "    end\n"
    "  end\n"
    "  object Bottom: TJvXPBar\n"
    "    Align = alBottom\n"
    "    Caption = 'Bottom'\n"
    "    Collapsed = True\n"
    "  end\n"
    "  object Other: TEdit\n"
    "    Left = 300\n"
    "    Top = 8\n"
    "  end\n";

class ScrollBoxTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    BuildShell(kColumn);
    box_ = &Get<ScrollBox>("Box");
    for (const char* name : {"First", "Second"}) {
      SideBar& bar = Get<SideBar>(name);
      for (int i = 0; i < 20; ++i) {
        platform::SideBarItem* item = bar.AddItem();
        item->SetCaption(std::string(name) + " " + std::to_string(i));
        item->OnClick = form_->FindEventHandler("Picked");
      }
    }
    // Rows are added after the shell is built, so pumping lets the box lay out again and show its
    // scroll bar.
    Pump();
  }

  bool HasScrollBar() const { return (::GetWindowLongA(box_->WindowHandle(), GWL_STYLE) & WS_VSCROLL) != 0; }

  // The middle of an item's row on the screen.
  static POINT ScreenPointOf(SideBar& bar, int index) {
    const RECT row = bar.ItemRect(index);
    POINT p{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ::ClientToScreen(bar.WindowHandle(), &p);
    return p;
  }

  // A row counts as in view only when wholly between the box's top and bottom, after mapping it
  // from the bar's client area into the box's.
  bool RowInView(SideBar& bar, int index) const {
    RECT row = bar.ItemRect(index);
    ::MapWindowPoints(bar.WindowHandle(), box_->WindowHandle(), reinterpret_cast<POINT*>(&row), 2);
    RECT view;
    ::GetClientRect(box_->WindowHandle(), &view);
    return row.top >= view.top && row.bottom <= view.bottom;
  }

  // A negative notch count scrolls down; lParam carries the screen point, as for real wheel
  // messages.
  void Wheel(HWND target, int notches, POINT at) {
    ::PostMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    Pump();
  }

  static int WheelStep() {
    // Lines per notch from the system, 3 if the query fails, times the 20-pixel increment;
    // example: 3 lines give 60 pixels.
    UINT lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return static_cast<int>(lines) * 20;
  }

  ScrollBox* box_ = nullptr;
};

}  // namespace

TEST_F(ScrollBoxTest, EveryRowCanBeScrolledIntoViewAndClickedWhereTheScreenShowsIt) {
  ASSERT_TRUE(HasScrollBar());
  EXPECT_EQ(2 * Get<SideBar>("First").Height(), box_->ContentHeight());
  std::vector<platform::Component*> expected;
  for (const char* name : {"First", "Second"}) {
    SideBar& bar = Get<SideBar>(name);
    for (int i = 0; i < bar.ItemCount(); ++i) {
      // Scrolls one line at a time until the row is wholly visible, giving up after 100 lines.
      for (int guard = 0; guard < 100 && !RowInView(bar, i); ++guard) {
        ::SendMessageA(box_->WindowHandle(), WM_VSCROLL, SB_LINEDOWN, 0);
      }
      ASSERT_TRUE(RowInView(bar, i)) << name << " " << i;
      const POINT p = ScreenPointOf(bar, i);
      // The window at the row's middle must be the bar itself, so nothing such as the bottom bar
      // covers a row counted as in view.
      ASSERT_EQ(bar.WindowHandle(), ::WindowFromPoint(p)) << name << " " << i;
      const RECT row = bar.ItemRect(i);
      ClickAt(bar.WindowHandle(), (row.left + row.right) / 2, (row.top + row.bottom) / 2);
      expected.push_back(bar.Item(i));
    }
  }
  // The handler must have been reached for First's rows 0 to 19 and then Second's, in that order.
  EXPECT_EQ(expected, picked_);
  // At the bottom the last bar ends on the box's lower edge; at the top the first starts on its upper edge.
  ::SendMessageA(box_->WindowHandle(), WM_VSCROLL, SB_BOTTOM, 0);
  RECT view;
  ::GetClientRect(box_->WindowHandle(), &view);
  EXPECT_EQ(view.bottom, Get<SideBar>("Second").Top() + Get<SideBar>("Second").Height());
  ::SendMessageA(box_->WindowHandle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(0, Get<SideBar>("First").Top());
  EXPECT_EQ(0, box_->ScrollPosition());
}

TEST_F(ScrollBoxTest, TheWheelScrollsTheBoxUnderTheMouseWhereverTheFocusIs) {
  SideBar& first = Get<SideBar>("First");
  HWND other = Get<platform::WinControl>("Other").WindowHandle();
  ::SetFocus(other);
  // The focus is on the edit, yet the wheel over a row of First scrolls the box one step.
  Wheel(other, -1, ScreenPointOf(first, 2));
  EXPECT_EQ(WheelStep(), box_->ScrollPosition());
  // Straight at a bar: the bar hands it to the box it sits in.
  Wheel(first.WindowHandle(), -2, ScreenPointOf(first, 8));
  // Two more notches make three steps in all; three notches up return to zero.
  EXPECT_EQ(3 * WheelStep(), box_->ScrollPosition());
  Wheel(first.WindowHandle(), 3, ScreenPointOf(first, 12));
  EXPECT_EQ(0, box_->ScrollPosition());
  // Over the edit the wheel is the edit's own.
  RECT edit;
  ::GetWindowRect(other, &edit);
  Wheel(other, -1, POINT{edit.left + 2, edit.top + 2});
  EXPECT_EQ(0, box_->ScrollPosition());
}

TEST_F(ScrollBoxTest, WhenTheChildrenFitAgainTheScrollBarGoesAndTheyMoveBack) {
  ::SendMessageA(box_->WindowHandle(), WM_VSCROLL, SB_BOTTOM, 0);
  ASSERT_GT(box_->ScrollPosition(), 0);
  // Cutting each bar to two rows makes the content fit the box.
  for (const char* name : {"First", "Second"}) {
    SideBar& bar = Get<SideBar>(name);
    while (bar.ItemCount() > 2) bar.DeleteItem(bar.ItemCount() - 1);
  }
  Pump();
  EXPECT_FALSE(HasScrollBar());
  EXPECT_EQ(0, box_->ScrollPosition());
  EXPECT_EQ(0, Get<SideBar>("First").Top());
  EXPECT_EQ(Get<SideBar>("First").Height(), Get<SideBar>("Second").Top());
  // First spans the box's full stated width of 185 pixels.
  EXPECT_EQ(185, Get<SideBar>("First").Width());
}

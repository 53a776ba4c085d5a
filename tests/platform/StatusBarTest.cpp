/*
 * Checks that a status bar loaded from a description docks to the form's bottom across its full
 * width. It shows its panels with the last one stretching to the right edge, and it reads and
 * writes panel texts with range checks. A second test sets a panel text before the window exists
 * and expects it to appear once the form creates the window.
 */
#include "platform/PlatformError.h"
#include "platform/StatusBar.h"

#include <commctrl.h>

#include "FormFixture.h"

using platform::StatusBar;

namespace {

class StatusBarTest : public FormFixture {};

const char kBar[] =
    "  object StatusBar1: TStatusBar\n    Panels = <\n      item\n        Width = 182\n"
    "        Text = 'Max Profiles: 20'\n      end\n      item\n        Alignment = taRightJustify\n"
    "        Text = 'Zalt CORP.'\n      end>\n    SimplePanel = False\n    SizeGrip = False\n  end\n";

// Reads the text the native control holds for a panel, which keeps the control's alignment marks,
// unlike PanelText.
std::string Shown(HWND bar, int index) {
  char text[128] = {};
  ::SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(StatusBarTest, ShowsItsPanelsAlongTheBottomTheLastTakingTheRestOfTheWidth) {
  Build(kBar);
  StatusBar& bar = Get<StatusBar>("StatusBar1");
  HWND hwnd = bar.WindowHandle();
  EXPECT_EQ(bar.Left(), 0);
  EXPECT_EQ(bar.Width(), 400);
  EXPECT_EQ(bar.Top() + bar.Height(), 300);
  RECT r;
  ::GetWindowRect(hwnd, &r);
  ::MapWindowPoints(nullptr, form_->WindowHandle(), reinterpret_cast<POINT*>(&r), 2);
  // In the form's client coordinates, the window's real bottom must equal the 300-pixel client
  // height.
  EXPECT_EQ(r.bottom, 300);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(::GetWindowLongA(hwnd, GWL_STYLE) & SBARS_SIZEGRIP, 0);

  ASSERT_EQ(bar.PanelCount(), 2);
  int edges[4] = {};
  // SB_GETPARTS returns the part count and fills in each part's right edge; -1 marks the last part
  // as reaching the bar's right end.
  ASSERT_EQ(::SendMessageA(hwnd, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
  EXPECT_EQ(edges[0], 182);
  EXPECT_EQ(edges[1], -1);
  RECT second;
  ::SendMessageA(hwnd, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&second));
  // The second part must run to near the 400-pixel width, allowing a few pixels for the border.
  EXPECT_GE(second.right, 395);

  EXPECT_EQ(bar.PanelText(0), "Max Profiles: 20");
  EXPECT_EQ(Shown(hwnd, 0), "Max Profiles: 20");
  EXPECT_EQ(Shown(hwnd, 1), "\t\tZalt CORP.");  // the bar's own mark for right-aligned text

  bar.SetPanelText(0, "Used / Max Profiles: 3 / 20");
  EXPECT_EQ(bar.PanelText(0), "Used / Max Profiles: 3 / 20");
  EXPECT_EQ(Shown(hwnd, 0), "Used / Max Profiles: 3 / 20");
  EXPECT_EQ(bar.PanelText(1), "Zalt CORP.");
  // Index 2 is one past the last of the two panels.
  EXPECT_THROW(bar.SetPanelText(2, "x"), platform::PlatformError);
  EXPECT_THROW(bar.PanelText(-1), platform::PlatformError);
}

TEST_F(StatusBarTest, PanelsSetBeforeTheWindowExistsAreShownOnceItIsMade) {
  // The window is made only by the later CreateAndShow call, so the text set before it must be
  // kept and handed to the control then.
  Build(kBar, false);
  StatusBar& bar = Get<StatusBar>("StatusBar1");
  bar.SetPanelText(0, "early");
  form_->CreateAndShow();
  EXPECT_EQ(Shown(bar.WindowHandle(), 0), "early");
  EXPECT_EQ(::SendMessageA(bar.WindowHandle(), SB_GETPARTS, 0, 0), 2);
}

}  // namespace

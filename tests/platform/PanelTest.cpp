/*
 * Tests platform::Panel on forms built by FormFixture. A captured panel must show its bevel
 * colours at the corners, its own colour inside, its caption in its font colour only when set, and
 * its child label in yellow. Aligned children must stay inside the outer bevel and follow the
 * parent's colour.
 */
#include "platform/Label.h"
#include "platform/Panel.h"

#include "FormFixture.h"

using platform::Panel;
using platform::TColor;

namespace {

class PanelTest : public FormFixture {};

TEST_F(PanelTest, PaintsItsColourItsOuterBevelItsCaptionAndItsChildrenWithoutWindows) {
  constexpr TColor kColor = 0x00808000;
  const TColor light = platform::ColorToRGB(platform::clBtnHighlight);
  const TColor dark = platform::ColorToRGB(platform::clBtnShadow);
  struct Case {
    const char* bevel;
    TColor topLeft, bottomRight;
    const char* caption;
  };
  // Raised draws highlight at top-left and shadow at bottom-right, lowered swaps them, and bvNone
  // leaves the panel colour at the corners.
  for (const Case& c : {Case{"bvRaised", light, dark, ""}, Case{"bvLowered", dark, light, "Caption"},
                        Case{"bvNone", kColor, kColor, ""}}) {
    SCOPED_TRACE(c.bevel);
    Build(std::string("  object P: TPanel\n    Left = 10\n    Top = 10\n    Width = 185\n    Height = 100\n") +
          "    BevelOuter = " + c.bevel + "\n    Color = " + std::to_string(kColor) + "\n    Caption = '" +
          c.caption + "'\n    Font.Color = clRed\n" +
          "    object Inner: TLabel\n      Left = 5\n      Top = 60\n      Caption = 'label'\n"
          "      Color = clYellow\n    end\n  end\n");
    Panel& panel = Get<Panel>("P");
    platform::Bitmap shot;
    CaptureClient(panel.WindowHandle(), shot);
    ASSERT_EQ(shot.Width(), 185);
    EXPECT_EQ(shot.PixelAt(0, 0), c.topLeft);
    // The panel is 185 by 100, so (184, 99) is its last pixel.
    EXPECT_EQ(shot.PixelAt(184, 99), c.bottomRight);
    EXPECT_EQ(shot.PixelAt(150, 20), kColor);
    const RECT inner = Get<platform::Label>("Inner").BoundsRect();
    int yellow = 0;
    for (int x = inner.left; x < inner.right; ++x) {
      for (int y = inner.top; y < inner.bottom; ++y) yellow += shot.PixelAt(x, y) == platform::clYellow;
    }
    EXPECT_GT(yellow, (inner.right - inner.left) * (inner.bottom - inner.top) / 2);
    int red = 0;
    // Red pixels in this band appear only when a caption is set.
    for (int x = 40; x < 145; ++x) {
      for (int y = 40; y < 60; ++y) red += shot.PixelAt(x, y) == platform::clRed;
    }
    EXPECT_EQ(red > 0, c.caption[0] != '\0');
  }
}

TEST_F(PanelTest, AlignedChildrenStayInsideTheBevelAndFollowTheParentColour) {
  Build("  object Left: TPanel\n    Align = alLeft\n    Width = 185\n    Color = clSilver\n"
        "    object Inner: TPanel\n      Align = alClient\n      ParentColor = True\n      BevelOuter = bvNone\n"
        "    end\n  end\n");
  Panel& left = Get<Panel>("Left");
  EXPECT_EQ(left.Height(), 300);
  Panel& inner = Get<Panel>("Inner");
  // The outer bevel insets the alClient child by one pixel, so its bottom is 300 − 1 = 299.
  EXPECT_EQ(inner.BoundsRect().left, 1);
  EXPECT_EQ(inner.BoundsRect().bottom, 299);
  EXPECT_EQ(inner.Color(), platform::clSilver);
  // With ParentColor, a later colour change on the parent reaches the child.
  left.SetColor(platform::clTeal);
  EXPECT_EQ(inner.Color(), platform::clTeal);
}

}  // namespace

/*
 * Checks the two-state switch. A click flips the state before OnClick runs, while setting the
 * state in code fires nothing. It paints the picture for its state centred, with the colour of the
 * picture's top-left pixel drawn as the background. Visible and Enabled from the description and
 * from the setters reach the window.
 */
#include "platform/Switch.h"

#include "FormFixture.h"

using platform::Switch;

namespace {

class SwitchTest : public FormFixture {};

const char kSwitch[] =
    "  object JvSwitch1: TJvSwitch\n    Left = 10\n    Top = 10\n    Width = 40\n    Height = 20\n"
    "    Color = clWhite\n    GlyphOn = 'TEST_SWITCH_ON'\n    GlyphOff = 'TEST_SWITCH_OFF'\n"
    "    OnClick = Clicked\n  end\n";

TEST_F(SwitchTest, AClickTurnsTheStateOverThenRunsOnClickAndSettingTheStateRunsNothing) {
  Build(kSwitch);
  Switch& sw = Get<Switch>("JvSwitch1");
  std::vector<bool> seen;
  // Assigned after building, so this recorder is what each click runs; it stores the state seen
  // inside each call.
  sw.OnClick = [&](platform::Component*) { seen.push_back(sw.StateOn()); };
  HWND hwnd = sw.WindowHandle();
  auto click = [&] {
    ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  };
  EXPECT_FALSE(sw.StateOn());
  click();
  click();
  click();
  // Starting off, each click flips first, so the handler sees on, off, on.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  sw.SetStateOn(false);
  sw.SetStateOn(true);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(sw.StateOn());
}

TEST_F(SwitchTest, DrawsThePictureOfItsStateWithTheTopLeftColourSeeThrough) {
  Build(kSwitch);
  Switch& sw = Get<Switch>("JvSwitch1");
  ASSERT_EQ(sw.GlyphOn().Width(), 32);
  // The 32 x 16 picture sits centred: its top left at (4, 2).
  struct Case {
    bool on;
    platform::TColor at4x8, at24x8;
  };
  for (const Case& c : {Case{true, platform::RGBColor(63, 174, 58), platform::RGBColor(244, 244, 244)},
                        Case{false, platform::RGBColor(244, 244, 244), platform::RGBColor(189, 189, 189)}}) {
    SCOPED_TRACE(c.on ? "on" : "off");
    sw.SetStateOn(c.on);
    platform::Bitmap shot;
    sw.PaintTo(shot);
    EXPECT_EQ(shot.PixelAt(4 + 4, 2 + 8), c.at4x8);
    EXPECT_EQ(shot.PixelAt(4 + 24, 2 + 8), c.at24x8);
    // (4, 2) is the picture's top-left pixel, so it shows the control's white Color, as does (1,
    // 1) outside the picture.
    EXPECT_EQ(shot.PixelAt(4, 2), platform::clWhite);
    EXPECT_EQ(shot.PixelAt(1, 1), platform::clWhite);
  }
}

TEST_F(SwitchTest, AHiddenDisabledSwitchHasAHiddenDisabledWindow) {
  // sizeof counts the terminating NUL, so subtracting 7 drops the final "  end\n" (6 bytes) and
  // the NUL. That lets two more properties be added before the object is closed again.
  Build(std::string(kSwitch, sizeof kSwitch - 7) + "    Visible = False\n    Enabled = False\n  end\n");
  Switch& sw = Get<Switch>("JvSwitch1");
  EXPECT_FALSE(::IsWindowVisible(sw.WindowHandle()));
  EXPECT_FALSE(::IsWindowEnabled(sw.WindowHandle()));
  sw.SetVisible(true);
  sw.SetEnabled(true);
  EXPECT_TRUE(::IsWindowVisible(sw.WindowHandle()));
  EXPECT_TRUE(::IsWindowEnabled(sw.WindowHandle()));
}

}  // namespace

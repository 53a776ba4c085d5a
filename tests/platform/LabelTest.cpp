#include "platform/Label.h"

#include "FormFixture.h"

using platform::Alignment;
using platform::Label;
using platform::TColor;

namespace {

class LabelTest : public FormFixture {};

TEST_F(LabelTest, AnAutoSizedLabelTakesItsTextsSizeAndARightAlignedOneKeepsItsRightEdge) {
  struct Case {
    Alignment alignment;
    int left;   // afterwards, -1: right edge kept at 280
  };
  for (const Case& c : {Case{Alignment::RightJustify, -1}, Case{Alignment::LeftJustify, 200},
                        Case{Alignment::Center, 200}}) {
    Label label(nullptr);
    label.SetAlignment(c.alignment);
    label.SetBounds(200, 10, 80, 13);
    int previousWidth = 0;
    for (const char* caption : {"A", "Computer Name: ZALT-MACHINE", "OS: Windows"}) {
      SCOPED_TRACE(caption);
      label.SetCaption(caption);
      EXPECT_EQ(label.Width(), label.TextSize().cx);
      EXPECT_EQ(label.Height(), label.TextSize().cy);
      EXPECT_EQ(c.left < 0 ? label.Left() + label.Width() : label.Left(), c.left < 0 ? 280 : c.left);
      EXPECT_NE(label.Width(), previousWidth);
      previousWidth = label.Width();
    }
    label.GetFont().SetStyle(platform::fsBold);
    EXPECT_EQ(label.Width(), label.TextSize().cx);
    EXPECT_EQ(c.left < 0 ? label.Left() + label.Width() : label.Left(), c.left < 0 ? 280 : c.left);
  }
}

TEST_F(LabelTest, ADescribedRightAlignedLabelEndsWhereItWasPlaced) {
  Build("  object L_OS: TLabel\n    Left = 300\n    Top = 20\n    Width = 90\n    Height = 13\n"
        "    Alignment = taRightJustify\n    Caption = 'OS: Windows XP'\n    Font.Style = [fsBold]\n  end\n");
  Label& label = Get<Label>("L_OS");
  EXPECT_EQ(label.Left() + label.Width(), 390);
  EXPECT_EQ(label.Width(), label.TextSize().cx);
  label.SetCaption("OS: Windows XP Professional  (5.1.2600)");
  EXPECT_EQ(label.Left() + label.Width(), 390);
  EXPECT_LT(label.Left(), 300);
}

// Counts the pixels of a colour inside a rectangle of the picture.
int Count(const platform::Bitmap& image, const RECT& r, TColor color) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += image.PixelAt(x, y) == color;
  }
  return n;
}

TEST_F(LabelTest, PaintsItsTextInItsFontColourOrGreyWhenDisabledOverItsColourUnlessTransparent) {
  constexpr TColor kForm = 0x00336699;
  constexpr TColor kBack = 0x0000FF00;
  constexpr TColor kText = 0x00FF0000;
  struct Case {
    bool enabled;
    bool transparent;
  };
  for (const Case& c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.enabled ? "enabled" : "disabled") + (c.transparent ? ", transparent" : ""));
    Build("  Color = " + std::to_string(kForm) + "\n" +
          "  object L: TLabel\n    Left = 20\n    Top = 30\n    Caption = 'WWWW MMMM'\n    Color = " +
          std::to_string(kBack) + "\n    Font.Color = " + std::to_string(kText) + "\n    Transparent = " +
          (c.transparent ? "True" : "False") + "\n    Enabled = " + (c.enabled ? "True" : "False") + "\n  end\n");
    Label& label = Get<Label>("L");
    platform::Bitmap image;
    CaptureClient(form_->WindowHandle(), image);
    const RECT inside = label.BoundsRect();
    const int area = label.Width() * label.Height();
    const TColor grey = platform::ColorToRGB(platform::clGrayText);
    EXPECT_GT(Count(image, inside, c.enabled ? kText : grey), 10);
    EXPECT_EQ(Count(image, inside, c.enabled ? grey : kText), 0);
    EXPECT_GT(Count(image, inside, c.transparent ? kForm : kBack), area / 2);
    EXPECT_EQ(Count(image, inside, c.transparent ? kBack : kForm), 0);
    EXPECT_EQ(image.PixelAt(inside.left - 1, inside.top), kForm);
    EXPECT_EQ(image.PixelAt(inside.right, inside.bottom), kForm);

    label.SetVisible(false);
    CaptureClient(form_->WindowHandle(), image);
    EXPECT_EQ(Count(image, inside, kForm), area);
  }
}

}  // namespace

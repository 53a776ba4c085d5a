/*
 * Tests platform::Label on forms built by FormFixture, where Build takes a form description and
 * Get finds a control by name. The tests check that an auto-sized label takes its text size and
 * that a right-aligned one keeps its right edge. Painting is checked by capturing the client area
 * to a Bitmap and counting pixels. An end ellipsis and literal ampersands are checked against a
 * reference drawn with DrawText. The hint is checked as a tool in the form's tooltip window.
 */
#include "platform/Label.h"

#include <commctrl.h>

#include "FormFixture.h"

using platform::Alignment;
using platform::Label;
using platform::TColor;

namespace {

class LabelTest : public FormFixture {};

TEST_F(LabelTest, AnAutoSizedLabelTakesItsTextsSizeAndARightAlignedOneKeepsItsRightEdge) {
  struct Case {
    Alignment alignment;
    // SetBounds(200, 10, 80, 13) puts the right edge at 200 + 80 = 280.
    int left;   // afterwards, -1: right edge kept at 280
  };
  for (const Case& c : {Case{Alignment::RightJustify, -1}, Case{Alignment::LeftJustify, 200},
                        Case{Alignment::Center, 200}}) {
    // A label with no parent still sizes itself to its caption.
    Label label(nullptr);
    label.SetAlignment(c.alignment);
    label.SetBounds(200, 10, 80, 13);
    int previousWidth = 0;
    for (const char* caption : {"A", "Computer Name: ZALT-MACHINE", "OS: Windows"}) {
      SCOPED_TRACE(caption);
      label.SetCaption(caption);
      EXPECT_EQ(label.Width(), label.TextSize().cx);
      EXPECT_EQ(label.Height(), label.TextSize().cy);
      // For right alignment, growing text lowers Left so that Left + Width stays 280. The other
      // alignments keep Left at 200.
      EXPECT_EQ(c.left < 0 ? label.Left() + label.Width() : label.Left(), c.left < 0 ? 280 : c.left);
      // Each caption has a different width, so this shows the label really resized.
      EXPECT_NE(label.Width(), previousWidth);
      previousWidth = label.Width();
    }
    // A style change alone resizes the label to the bold text, with the same edge rule.
    label.GetFont().SetStyle(platform::fsBold);
    EXPECT_EQ(label.Width(), label.TextSize().cx);
    EXPECT_EQ(c.left < 0 ? label.Left() + label.Width() : label.Left(), c.left < 0 ? 280 : c.left);
  }
}

// The description places the right edge at 300 + 90 = 390. A longer caption grows leftward past
// 300 and keeps that edge.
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

// Text pixels are the font colour when enabled and clGrayText when disabled, never the other
// colour. The background is the label colour, or the form colour when transparent. Pixels just
// outside the label stay the form colour. After hiding, the whole rectangle is the form colour.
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
    // More than half the area must be background, since text covers only part of the label.
    EXPECT_GT(Count(image, inside, c.transparent ? kForm : kBack), area / 2);
    EXPECT_EQ(Count(image, inside, c.transparent ? kBack : kForm), 0);
    // BoundsRect excludes right and bottom, so these two pixels lie just outside the label.
    EXPECT_EQ(image.PixelAt(inside.left - 1, inside.top), kForm);
    EXPECT_EQ(image.PixelAt(inside.right, inside.bottom), kForm);

    label.SetVisible(false);
    CaptureClient(form_->WindowHandle(), image);
    EXPECT_EQ(Count(image, inside, kForm), area);
  }
}

}  // namespace

// Cut has AutoSize off, so it stays 120 wide and must match a reference drawn with an end
// ellipsis. Amp is auto-sized and must show every "&" as typed.
TEST_F(LabelTest, ATextTooLongIsCutAtItsEndAndAnAmpersandShowsAsTyped) {
  Build("  object Cut: TLabel\n    Left = 100\n    Top = 20\n    Width = 120\n    Height = 14\n"
        "    Alignment = taRightJustify\n    AutoSize = False\n    EllipsisPosition = epEndEllipsis\n"
        "    ShowAccelChar = False\n    Color = clWhite\n    Font.Color = clBlack\n  end\n"
        "  object Amp: TLabel\n    Left = 100\n    Top = 60\n    ShowAccelChar = False\n    Color = clWhite\n"
        "    Font.Color = clBlack\n  end\n");
  Label& cut = Get<Label>("Cut");
  Label& amp = Get<Label>("Amp");
  struct Case {
    Label* label;
    const char* caption;
  };
  for (const Case& c : {Case{&cut, "OS: Windows Vista (TM) Home Premium Service Pack 2 (6.0.6002)"},
                        Case{&cut, "short"}, Case{&amp, "Dhcp & Co"}, Case{&amp, "R&&D &x"}}) {
    SCOPED_TRACE(c.caption);
    c.label->SetCaption(c.caption);
    platform::Bitmap shown;
    CaptureClient(form_->WindowHandle(), shown);
    // What the label should show, drawn on its own: the start of the text, the
    // end cut off with "...", every "&" as typed.
    platform::Bitmap expected;
    expected.SetSize(c.label->Width(), c.label->Height());
    expected.Canvas().Brush().SetColor(platform::clWhite);
    expected.Canvas().FillRect(RECT{0, 0, c.label->Width(), c.label->Height()});
    expected.Canvas().Font().Assign(c.label->GetFont());
    RECT all{0, 0, c.label->Width(), c.label->Height()};
    // Cut is right-aligned in its description, and Amp keeps the default left alignment.
    const UINT alignment = c.label == &cut ? DT_RIGHT : DT_LEFT;
    expected.Canvas().DrawText(c.caption, all, alignment | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    int differing = 0;
    for (int y = 0; y < c.label->Height(); ++y) {
      for (int x = 0; x < c.label->Width(); ++x) {
        // Shown pixels are offset by the label's position on the form, and reference pixels start
        // at 0,0.
        differing += shown.PixelAt(c.label->Left() + x, c.label->Top() + y) != expected.PixelAt(x, y);
      }
    }
    EXPECT_EQ(0, differing);
  }
  // Sized to its text taken literally, the ampersands included.
  RECT literal{0, 0, 0, 0};
  platform::Bitmap scratch;
  scratch.SetSize(1, 1);
  scratch.Canvas().Font().Assign(amp.GetFont());
  // DT_CALCRECT only measures. Because of DT_NOPREFIX, the doubled "&&" counts as two characters.
  scratch.Canvas().DrawText("R&&D &x", literal, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  EXPECT_EQ(literal.right, amp.Width());
}

// Input: the form and the label. Output: the tooltip window, the tool text and the tool rectangle.
struct ToolSearch {
  HWND form;
  Label* label;
  HWND tooltip;
  std::string text;
  RECT rect;
};

// Callback for EnumThreadWindows that skips windows not of the tooltip class. It asks each tooltip
// for a tool keyed by the form handle and the label's address. TTM_GETTOOLINFOA returns nonzero
// only if that tool exists. Returning FALSE stops the enumeration once the tool is found.
BOOL CALLBACK FindTool(HWND hwnd, LPARAM lParam) {
  auto* s = reinterpret_cast<ToolSearch*>(lParam);
  char name[64] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  if (std::string(name) != TOOLTIPS_CLASSA) return TRUE;
  char text[256] = {};
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = s->form;
  info.uId = reinterpret_cast<UINT_PTR>(s->label);
  info.lpszText = text;
  if (!::SendMessageA(hwnd, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info))) return TRUE;
  s->tooltip = hwnd;
  s->rect = info.rect;
  ::SendMessageA(hwnd, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  s->text = text;
  return FALSE;
}

TEST_F(LabelTest, ItsHintIsATooltipOverItsPlaceOnTheParent) {
  Build("  object Cut: TLabel\n    Left = 100\n    Top = 20\n    Width = 120\n    Height = 14\n"
        "    AutoSize = False\n    EllipsisPosition = epEndEllipsis\n  end\n");
  Label& label = Get<Label>("Cut");
  const std::string whole = "Profile Activated: A profile name far too long for its place - LAN";
  label.SetCaption(whole);
  label.SetHint(whole);
  // The move comes after the hint is set, so the tool rectangle must follow the label's new
  // bounds.
  label.SetBounds(110, 24, 130, 14);
  // The form's tooltip window is the one that holds a tool for the label.
  ToolSearch search{form_->WindowHandle(), &label, nullptr, "", {}};
  ::EnumThreadWindows(::GetCurrentThreadId(), FindTool, reinterpret_cast<LPARAM>(&search));
  ASSERT_NE(nullptr, search.tooltip);
  EXPECT_EQ(whole, search.text);
  const RECT bounds = label.BoundsRect();
  EXPECT_TRUE(::EqualRect(&bounds, &search.rect));
  // An empty hint removes the tool, so the same query now finds nothing.
  label.SetHint("");
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = form_->WindowHandle();
  info.uId = reinterpret_cast<UINT_PTR>(&label);
  EXPECT_FALSE(::SendMessageA(search.tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
}

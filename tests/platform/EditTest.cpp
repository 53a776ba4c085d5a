/*
 * Checks Edit and LabeledEdit in forms built from descriptions. OnChange must fire once per new
 * text, whether that text comes from SetText, typing or SetWindowText. A text set before the
 * window exists must be kept and shown once the window is created. MaxLength must limit typing,
 * ReadOnly must block it, and the background must paint in the edit's Color. A LabeledEdit's label
 * sits LabelSpacing pixels to the left of the edit, centred on its height, and follows the edit's
 * bounds, parent, visibility and enabled state.
 */
#include "platform/Edit.h"
#include "platform/LabeledEdit.h"
#include "platform/Panel.h"

#include "FormFixture.h"

using platform::Edit;
using platform::LabeledEdit;

namespace {

// Three edits, all wired to the fixture's Changed handler: a plain one, one limited to 5
// characters, and a read-only one with a starting text.
const char kEdits[] =
    "  object E: TEdit\n    Left = 10\n    Top = 10\n    Width = 120\n    Height = 21\n    OnChange = Changed\n"
    "  end\n"
    "  object Port: TEdit\n    Left = 10\n    Top = 40\n    MaxLength = 5\n    OnChange = Changed\n  end\n"
    "  object Shown: TEdit\n    Left = 10\n    Top = 70\n    ReadOnly = True\n    Text = 'fixed'\n"
    "    OnChange = Changed\n  end\n";

class EditTest : public FormFixture {};

TEST_F(EditTest, ChangeRunsOnceForEveryNewTextFromTheProgramOrTheUserAndNeverForTheSameText) {
  Build(kEdits);
  Edit& edit = Get<Edit>("E");
  HWND hwnd = edit.WindowHandle();
  std::vector<std::string> seen;
  edit.OnChange = [&](platform::Component*) { seen.push_back(edit.Text()); };

  enum Way { Program, Typed, WindowText };
  struct Step {
    Way way;
    const char* input;
    const char* text;  // the edit's text afterwards
    int changes;       // OnChange runs of this step
  };
  // Repeating the current text gives no change. Every typed character and every backspace is a
  // change of its own, so "\b\b" gives two changes and "12" typed into the empty edit gives two.
  const Step steps[] = {
      {Program, "abc", "abc", 1}, {Program, "abc", "abc", 0}, {Typed, "d", "abcd", 1},
      {Program, "abcd", "abcd", 0}, {Typed, "\b\b", "ab", 2},    {WindowText, "xy", "xy", 1},
      {WindowText, "xy", "xy", 0},  {Program, "", "", 1},       {Typed, "12", "12", 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("step input '") + step.input + "'");
    seen.clear();
    switch (step.way) {
      case Program:
        edit.SetText(step.input);
        break;
      case Typed:
        ::SendMessageA(hwnd, EM_SETSEL, 0x7FFF, 0x7FFF);
        Type(hwnd, step.input);
        break;
      case WindowText:
        ::SetWindowTextA(hwnd, step.input);
        break;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), step.changes);
    EXPECT_EQ(edit.Text(), step.text);
    if (!seen.empty()) {
      EXPECT_EQ(seen.back(), step.text);  // the handler sees the new text
    }
    char shown[64] = {};
    ::GetWindowTextA(hwnd, shown, sizeof shown);
    EXPECT_STREQ(shown, step.text);
  }
}

TEST_F(EditTest, ATextSetBeforeTheWindowExistsChangesOnceAndIsShownLater) {
  // Passing false leaves the form uncreated, so SetText runs without a window. The second,
  // identical SetText must not record another change.
  Build(kEdits, false);
  Edit& edit = Get<Edit>("E");
  edit.SetText("early");
  edit.SetText("early");
  EXPECT_EQ(events_, std::vector<std::string>{"E"});
  form_->CreateAndShow();
  Pump();
  char shown[64] = {};
  ::GetWindowTextA(edit.WindowHandle(), shown, sizeof shown);
  EXPECT_STREQ(shown, "early");
  // Creating the window and pushing the stored text into it must not count as another change.
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(EditTest, MaxLengthStopsTypingButReadOnlyTakesNoTypingAtAll) {
  Build(kEdits);
  Edit& port = Get<Edit>("Port");
  Type(port.WindowHandle(), "1234567");
  EXPECT_EQ(port.Text(), "12345");
  Edit& shown = Get<Edit>("Shown");
  Type(shown.WindowHandle(), "xyz");
  EXPECT_EQ(shown.Text(), "fixed");
  // Five of the seven typed digits fit, one change each, and the read-only edit records none.
  EXPECT_EQ(events_, std::vector<std::string>(5, "Port"));
  shown.SetReadOnly(false);
  ::SendMessageA(shown.WindowHandle(), EM_SETSEL, 0x7FFF, 0x7FFF);
  Type(shown.WindowHandle(), "!");
  EXPECT_EQ(shown.Text(), "fixed!");
}

TEST_F(EditTest, TheBackgroundIsTheEditsColourReadOnlyOrNot) {
  struct Case {
    const char* readOnly;
    platform::TColor color;
  };
  // Two read-only colours and one editable colour, so the read-only state must not override Color.
  for (const Case& c : {Case{"True", 0x00C0C0C0}, Case{"True", 0x0000FFFF}, Case{"False", 0x00FF8000}}) {
    SCOPED_TRACE(std::string("ReadOnly = ") + c.readOnly + ", Color = " + std::to_string(c.color));
    Build(std::string("  object E: TEdit\n    Left = 10\n    Top = 10\n    Width = 120\n    Height = 24\n") +
          "    ReadOnly = " + c.readOnly + "\n    Color = " + std::to_string(c.color) + "\n  end\n");
    HWND hwnd = Get<Edit>("E").WindowHandle();
    EXPECT_EQ(ScreenPixel(hwnd, 100, 10), c.color);
  }
}

const char kLabeled[] =
    "  object P: TPanel\n    Left = 200\n    Top = 0\n    Width = 200\n    Height = 200\n  end\n"
    "  object LE: TLabeledEdit\n    Left = 120\n    Top = 40\n    Width = 100\n    Height = 21\n"
    "    EditLabel.Caption = 'New Profile:'\n    EditLabel.Font.Style = [fsBold]\n"
    "    LabelPosition = lpLeft\n    OnChange = Changed\n  end\n";

TEST_F(EditTest, TheLabelEndsLabelSpacingBeforeTheEditCentredOnItsHeight) {
  for (int spacing : {3, 10}) {
    SCOPED_TRACE("LabelSpacing " + std::to_string(spacing));
    Build(kLabeled);
    LabeledEdit& edit = Get<LabeledEdit>("LE");
    edit.SetLabelSpacing(spacing);
    const platform::Label& label = edit.EditLabel();
    EXPECT_EQ(label.Caption(), "New Profile:");
    // With lpLeft, the label's right edge is the edit's left of 120 minus the spacing: 117 for 3,
    // 110 for 10.
    EXPECT_EQ(label.Left() + label.Width(), 120 - spacing);
    EXPECT_EQ(label.Width(), label.TextSize().cx);
    EXPECT_GT(label.Width(), 40);
    // Centred on the 21-pixel edit. For example, a 13-pixel label gives 40 + (21 − 13) / 2 = 44.
    EXPECT_EQ(label.Top(), 40 + (21 - label.Height()) / 2);
    EXPECT_EQ(label.Parent(), form_.get());
  }
}

TEST_F(EditTest, TheLabelFollowsTheEditsBoundsParentVisibilityAndEnabledState) {
  Build(kLabeled);
  LabeledEdit& edit = Get<LabeledEdit>("LE");
  const platform::Label& label = edit.EditLabel();
  const int width = label.Width();

  edit.SetBounds(150, 100, 80, 31);
  // No LabelSpacing is set here, so this shows the default spacing is 3: 150 − 3 = 147.
  EXPECT_EQ(label.Left() + label.Width(), 147);
  EXPECT_EQ(label.Top(), 100 + (31 - label.Height()) / 2);

  edit.EditLabel().SetCaption("ID:");
  // A shorter caption shrinks the label, which moves right so that its right end stays at 147.
  EXPECT_LT(label.Width(), width);
  EXPECT_EQ(label.Left() + label.Width(), 147);

  edit.SetVisible(false);
  EXPECT_FALSE(label.Visible());
  edit.SetVisible(true);
  EXPECT_TRUE(label.Visible());
  edit.SetEnabled(false);
  EXPECT_FALSE(label.Enabled());
  edit.SetEnabled(true);
  EXPECT_TRUE(label.Enabled());

  auto& panel = Get<platform::Panel>("P");
  edit.SetParent(&panel);
  edit.SetBounds(60, 10, 100, 21);
  EXPECT_EQ(label.Parent(), &panel);
  // Positions are now relative to the panel: 60 − 3 = 57.
  EXPECT_EQ(label.Left() + label.Width(), 57);
  EXPECT_EQ(::GetParent(edit.WindowHandle()), panel.WindowHandle());
}

}  // namespace

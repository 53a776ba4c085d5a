/*
 * Checks CheckBox controls built from a description that holds a JvCheckBox with a hint and a
 * plain checkbox, both wired to the fixture's Clicked handler. The first test changes the tick
 * from the program, with BM_CLICK, with a mouse click and with the space key. It checks that
 * OnClick runs exactly once per real change, sees the new tick, and agrees with the native button
 * state. The second test checks that description properties reach the windows and that the form's
 * tooltip carries each control's hint.
 */
#include "platform/CheckBox.h"

#include <commctrl.h>

#include "FormFixture.h"

using platform::CheckBox;

namespace {

class CheckBoxTest : public FormFixture {};

// Stops the thread enumeration at the first tooltip window and stores its handle through lParam.
BOOL CALLBACK FindTooltip(HWND hwnd, LPARAM found) {
  char name[32] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

const char kBoxes[] =
    "  object CB_UseIP: TJvCheckBox\n    Left = 10\n    Top = 10\n    Width = 120\n    Height = 17\n"
    "    Caption = 'Use IP'\n    Hint = 'Checked = IP from User;'\n    OnClick = Clicked\n  end\n"
    "  object CB_Plain: TCheckBox\n    Left = 10\n    Top = 40\n    Caption = 'Plain'\n    Checked = True\n"
    "    OnClick = Clicked\n  end\n";

TEST_F(CheckBoxTest, ClickRunsOnceForEveryChangeOfTheTickAndNeverForTheSameTick) {
  Build(kBoxes);
  CheckBox& box = Get<CheckBox>("CB_UseIP");
  HWND hwnd = box.WindowHandle();
  std::vector<bool> seen;
  box.OnClick = [&](platform::Component*) { seen.push_back(box.Checked()); };

  enum Way { Program, ProgramOff, ButtonClick, Mouse, SpaceKey };
  struct Step {
    Way way;
    bool checked;  // afterwards
    int clicks;
  };
  // Setting the tick it already has gives no click. The first ProgramOff finds the box already off
  // after the ButtonClick, so it gives none. The second ProgramOff follows the Mouse step that
  // ticked it, so it gives one.
  const Step steps[] = {{Program, true, 1},      {Program, true, 0},  {ButtonClick, false, 1}, {ProgramOff, false, 0},
                        {Mouse, true, 1},        {ProgramOff, false, 1}, {SpaceKey, true, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(&step - steps));
    seen.clear();
    switch (step.way) {
      case Program:
        box.SetChecked(true);
        break;
      case ProgramOff:
        box.SetChecked(false);
        break;
      case ButtonClick:
        ::SendMessageA(hwnd, BM_CLICK, 0, 0);
        break;
      case Mouse:
        ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
        ::SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 8));
        break;
      case SpaceKey:
        ::SendMessageA(hwnd, WM_KEYDOWN, VK_SPACE, 0x00390001);
        ::SendMessageA(hwnd, WM_KEYUP, VK_SPACE, 0xC0390001);
        break;
    }
    Pump();
    EXPECT_EQ(box.Checked(), step.checked);
    EXPECT_EQ(::SendMessageA(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED, step.checked);
    EXPECT_EQ(static_cast<int>(seen.size()), step.clicks);
    if (!seen.empty()) {
      EXPECT_EQ(seen.back(), step.checked);  // the handler sees the new tick
    }
  }
}

TEST_F(CheckBoxTest, TheDescriptionSetsCaptionAndTickAndTheFormsTooltipShowsTheHint) {
  Build(kBoxes);
  CheckBox& plain = Get<CheckBox>("CB_Plain");
  EXPECT_TRUE(plain.Checked());
  EXPECT_EQ(::SendMessageA(plain.WindowHandle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  char caption[32] = {};
  ::GetWindowTextA(plain.WindowHandle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Plain");
  // Loading Checked = True from the description must not fire OnClick, so the fixture has recorded
  // no events.
  EXPECT_TRUE(events_.empty());

  HWND box = Get<CheckBox>("CB_UseIP").WindowHandle();
  HWND tooltip = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindTooltip, reinterpret_cast<LPARAM>(&tooltip));
  ASSERT_NE(tooltip, nullptr);
  auto tipOf = [&](HWND tool) {
    char text[128] = {};
    TTTOOLINFOA info{};
    // The tool is looked up by the form's handle as owner and the control's handle as id. A
    // control with no hint yields an empty text.
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = form_->WindowHandle();
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    ::SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return std::string(text);
  };
  EXPECT_EQ(tipOf(box), "Checked = IP from User;");
  EXPECT_EQ(tipOf(plain.WindowHandle()), "");
  Get<CheckBox>("CB_UseIP").SetHint("Another hint");
  EXPECT_EQ(tipOf(box), "Another hint");
}

}  // namespace

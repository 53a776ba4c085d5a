/*
 * Drives a TGlossButton on a shown form with posted window messages, then checks its look state,
 * mouse-down flag, click count, focus, dialog keys, accelerators, modal result hand-off and
 * repaint requests. The ButtonInput fixture builds the form, the button and a second focusable
 * control in SetUp. Every helper that posts a message then pumps the application loop, so the
 * button has handled it before the test reads its state. Table-driven tests run their rows in
 * order on one button, so each row first resets what it depends on, such as focus, hover and the
 * click counter.
 */
#include "controls/GlossButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Application.h"
#include "platform/Form.h"

using namespace controls;

namespace {

// One input event that a scenario step can replay through Do; FocusOther moves keyboard focus to
// the neighbouring control instead of sending a message to the button.
enum Action { Move, LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp, Leave, SpaceDown, SpaceUp, FocusOther };

// An event plus the expectations after it: x and y are button client coordinates, state is the
// expected look, mouseDown the expected MouseIsDown and clicks the running OnClick count for the
// scenario.
struct Step {
  Action action;
  int x, y;
  TLookState state;
  bool mouseDown;
  int clicks;
};

// A shown form with a gloss button and a plain focusable control beside it;
// input arrives as real window messages through the application's loop.
class ButtonInput : public testing::Test {
 protected:
  void SetUp() override {
    form.SetLeft(0);
    form.SetTop(0);
    form.SetClientSize(300, 120);
    form.Show();
    button = new TGlossButton(&form);
    button->SetParent(&form);
    // The button is 75 x 25, so any x or y below 0, or a y of 25 or more such as (10, 40), lies
    // outside it.
    button->SetBounds(20, 20, 75, 25);
    // With the gradient off each face is a single colour, so ExpectLook can judge it from one
    // pixel.
    button->SetGradient(false);
    // Every OnClick bumps clicks, the counter that the tables compare against.
    button->OnClick = [this](platform::Component*) { ++clicks; };
    // The second control is where FocusOther and the per-row resets move focus.
    other = new platform::CustomControl(&form);
    other->SetParent(&form);
    other->SetBounds(150, 20, 40, 25);
    other->SetTabStop(true);
    // Pumps once so creation and show messages are handled before any test posts input.
    Pump();
  }

  void Pump() { platform::Application::Instance().ProcessMessages(); }

  // Keeps the real cursor where the message says the mouse is, so the
  // system's own leave tracking agrees with the test.
  void CursorAt(int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(button->Handle(), &p);
    ::SetCursorPos(p.x, p.y);
  }

  // Posting rather than sending puts the message through the queue and the loop, as real input
  // would be; MAKELPARAM packs the client coordinates.
  void Mouse(UINT msg, WPARAM keys, int x, int y) {
    CursorAt(x, y);
    ::PostMessageA(button->Handle(), msg, keys, MAKELPARAM(x, y));
    Pump();
  }

  void Key(HWND target, UINT msg, WPARAM key, LPARAM data = 1) {
    ::PostMessageA(target, msg, key, data);
    Pump();
  }

  void Do(const Step& step) {
    switch (step.action) {
      case Move:
        // A move carries MK_LBUTTON only while the button believes the left button is held, as a
        // real drag would.
        Mouse(WM_MOUSEMOVE, button->MouseIsDown() ? MK_LBUTTON : 0, step.x, step.y);
        break;
      case LeftDown:
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, step.x, step.y);
        break;
      case LeftUp:
        Mouse(WM_LBUTTONUP, 0, step.x, step.y);
        break;
      case LeftDoubleClick:
        Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, step.x, step.y);
        break;
      case RightDown:
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, step.x, step.y);
        break;
      case RightUp:
        Mouse(WM_RBUTTONUP, 0, step.x, step.y);
        break;
      case Leave:
        // (400, 400) in button coordinates is far outside the button, so the cursor really has
        // left before WM_MOUSELEAVE arrives.
        CursorAt(400, 400);
        ::PostMessageA(button->Handle(), WM_MOUSELEAVE, 0, 0);
        Pump();
        break;
      case SpaceDown:
        Key(button->Handle(), WM_KEYDOWN, VK_SPACE);
        break;
      case SpaceUp:
        // A key-up lParam with bits 30 and 31 set (key was down, key is being released) and a
        // repeat count of 1, the way Windows builds it.
        Key(button->Handle(), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001u));
        break;
      case FocusOther:
        // SetFocus switches focus at once; the pump lets the button handle the focus messages that
        // follow.
        other->SetFocus();
        Pump();
        break;
    }
  }

  // The face and border colours of the composed picture match the look.
  void ExpectLook(TLookState state, bool enabled = true) {
    // Picks the face colour index for the state; disabled wins over any state, and lsNormal falls
    // through to bcColorFace.
    const int first = !enabled ? bcDisabledColorFace : state == lsOver ? bcOverColorFace
                                                   : state == lsDown   ? bcDownColorFace
                                                                       : bcColorFace;
    platform::Bitmap image;
    button->PaintTo(image);
    EXPECT_EQ(button->IndexedColor(first), image.PixelAt(40, 6));
    // first + 4 is the same state's border colour, since each state's six colours run face, grad,
    // dark, light, border, text in index order; (0, 12) lies on the left border column and (40, 6)
    // inside the face.
    EXPECT_EQ(button->IndexedColor(first + 4), image.PixelAt(0, 12));
  }

  platform::Form form;
  TGlossButton* button = nullptr;
  platform::CustomControl* other = nullptr;
  int clicks = 0;
};

}  // namespace

TEST_F(ButtonInput, LookStateFollowsMouseKeysAndFocus) {
  struct Scenario {
    const char* name;
    bool hotTrack;
    std::vector<Step> steps;
  };
  // Points worth noting: a release on column 0 or row 0 still clicks but leaves lsNormal, and the
  // release after a double-click message adds no click. A right-button up clears MouseIsDown. A
  // repeated Space key-down stays lsDown and clicks only on key-up. Losing focus while held shows
  // lsNormal yet keeps the press alive for a return and release.
  const Scenario scenarios[] = {
      {"typical click", true,
       {{Move, 10, 10, lsOver, false, 0}, {LeftDown, 10, 10, lsDown, true, 0}, {LeftUp, 10, 10, lsOver, false, 1},
        {Leave, 0, 0, lsNormal, false, 1}}},
      {"double click", true,
       {{Move, 10, 10, lsOver, false, 0}, {LeftDown, 10, 10, lsDown, true, 0}, {LeftUp, 10, 10, lsOver, false, 1},
        {LeftDoubleClick, 10, 10, lsDown, true, 1}, {LeftUp, 10, 10, lsOver, false, 1},
        {LeftDown, 10, 10, lsDown, true, 1}, {LeftUp, 10, 10, lsOver, false, 2}}},
      {"drag out and release outside", true,
       {{Move, 10, 10, lsOver, false, 0}, {LeftDown, 10, 10, lsDown, true, 0}, {Move, -20, 10, lsNormal, true, 0},
        {LeftUp, -20, 10, lsNormal, false, 0}}},
      {"drag out and back in", true,
       {{Move, 10, 10, lsOver, false, 0}, {LeftDown, 10, 10, lsDown, true, 0}, {Move, 10, 40, lsNormal, true, 0},
        {Move, 10, 10, lsDown, true, 0}, {LeftUp, 10, 10, lsOver, false, 1}}},
      {"release on the left column", true,
       {{Move, 10, 10, lsOver, false, 0}, {LeftDown, 10, 10, lsDown, true, 0}, {LeftUp, 0, 10, lsNormal, false, 1}}},
      {"release on the top row", true,
       {{Move, 10, 10, lsOver, false, 0}, {LeftDown, 10, 10, lsDown, true, 0}, {LeftUp, 10, 0, lsNormal, false, 1}}},
      {"right button", true,
       {{Move, 10, 10, lsOver, false, 0}, {RightDown, 10, 10, lsOver, false, 0}, {LeftDown, 10, 10, lsDown, true, 0},
        {RightDown, 10, 10, lsDown, true, 0}, {RightUp, 10, 10, lsOver, false, 0}}},
      {"without hot tracking", false,
       {{Move, 10, 10, lsNormal, false, 0}, {LeftDown, 10, 10, lsDown, true, 0}, {LeftUp, 10, 10, lsNormal, false, 1},
        {Leave, 0, 0, lsNormal, false, 1}}},
      {"space", true,
       {{SpaceDown, 0, 0, lsDown, false, 0}, {SpaceDown, 0, 0, lsDown, false, 0}, {SpaceUp, 0, 0, lsNormal, false, 1}}},
      {"focus lost while held", true,
       {{Move, 10, 10, lsOver, false, 0}, {LeftDown, 10, 10, lsDown, true, 0}, {FocusOther, 0, 0, lsNormal, true, 0},
        {Move, -20, 10, lsNormal, true, 0}, {Move, 10, 10, lsDown, true, 0}, {LeftUp, 10, 10, lsOver, false, 1}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    // Each scenario starts the same way: the cursor is gone, focus is on the other control, hot
    // tracking is set as the scenario wants and clicks is zeroed; the Step's own expectations are
    // not checked here.
    Do(Step{Leave, 0, 0, lsNormal, false, 0});
    other->SetFocus();
    Pump();
    button->SetHotTrack(scenario.hotTrack);
    clicks = 0;
    int index = 0;
    for (const Step& step : scenario.steps) {
      Do(step);
      // The index is traced after Do, so a failure names the step whose expectations it broke.
      SCOPED_TRACE(testing::Message() << "step " << index++);
      EXPECT_EQ(step.state, button->State());
      EXPECT_EQ(step.mouseDown, button->MouseIsDown());
      EXPECT_EQ(step.clicks, clicks);
      // The button is assumed enabled here, so the face and border are chosen from step.state
      // alone.
      ExpectLook(step.state);
    }
  }
}

// Pressing the mouse gives the button focus, and the focus rectangle shows at (3, 3) and (71, 21).
// It goes when focus moves away, even while the press is still held.
TEST_F(ButtonInput, PressTakesFocusAndFocusDrawsTheRectangle) {
  Do(Step{Move, 10, 10, lsOver, false, 0});
  Do(Step{LeftDown, 10, 10, lsDown, true, 0});
  EXPECT_TRUE(button->HasFocusFlag());
  EXPECT_TRUE(button->Focused());
  platform::Bitmap image;
  button->PaintTo(image);
  EXPECT_EQ(button->IndexedColor(bcColorFocusRect), image.PixelAt(3, 3));
  EXPECT_EQ(button->IndexedColor(bcColorFocusRect), image.PixelAt(71, 21));
  Do(Step{FocusOther, 0, 0, lsNormal, true, 0});
  EXPECT_FALSE(button->HasFocusFlag());
  button->PaintTo(image);
  EXPECT_NE(button->IndexedColor(bcColorFocusRect), image.PixelAt(3, 3));
  // Releasing after focus moved away still clicks, and leaves State() at lsOver for the disabled
  // check.
  Do(Step{LeftUp, 10, 10, lsOver, false, 1});

  button->SetEnabled(false);
  // Disabled selects the disabled face and border whatever the state passed in.
  ExpectLook(lsOver, false);
}

// Each row sets Cancel, Default, visibility, enabled and focus, then posts one WM_KEYDOWN to
// whichever window has focus and counts clicks. The rows show that a cancel button takes Escape
// and a default button takes Enter. Hidden or disabled ones take neither, and Alt or Ctrl stops
// the dialog key. A focused button clicks once on Enter, with or without Shift, but not on Escape.
TEST_F(ButtonInput, DialogKeysClickTheRightButton) {
  struct Case {
    const char* name;
    bool cancel, isDefault, visible, enabled, focusButton;
    WPARAM key;
    BYTE heldKey;  // a modifier held in the keyboard state, or 0
    LPARAM keyData;
    int clicks;
  };
  const Case cases[] = {
      {"Escape on a cancel button", true, false, true, true, false, VK_ESCAPE, 0, 1, 1},
      {"Escape on a hidden cancel button", true, false, false, true, false, VK_ESCAPE, 0, 1, 0},
      {"Escape on a disabled cancel button", true, false, true, false, false, VK_ESCAPE, 0, 1, 0},
      {"Escape with Alt", true, false, true, true, false, VK_ESCAPE, 0, 1 | platform::kAltDown, 0},
      {"Escape passes a default button by", false, true, true, true, false, VK_ESCAPE, 0, 1, 0},
      {"Enter on a default button", false, true, true, true, false, VK_RETURN, 0, 1, 1},
      {"Enter on a hidden default button", false, true, false, true, false, VK_RETURN, 0, 1, 0},
      {"Enter with Ctrl on a default button", false, true, true, true, false, VK_RETURN, VK_CONTROL, 1, 0},
      {"Enter on the focused button, once", false, false, true, true, true, VK_RETURN, 0, 1, 1},
      {"Enter with Shift reaches key-down", false, false, true, true, true, VK_RETURN, VK_SHIFT, 1, 1},
      {"Escape on the focused button", false, false, true, true, true, VK_ESCAPE, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->SetCancel(c.cancel);
    button->SetDefault(c.isDefault);
    button->SetVisible(c.visible);
    button->SetEnabled(c.enabled);
    (c.focusButton ? static_cast<platform::WinControl*>(button) : other)->SetFocus();
    Pump();
    BYTE keys[256];
    ::GetKeyboardState(keys);
    if (c.heldKey) {
      // 0x80 marks the key as held in the thread's keyboard state, which GetKeyState reads; it is
      // cleared after the key so later rows start with no modifier.
      keys[c.heldKey] = 0x80;
      ::SetKeyboardState(keys);
    }
    clicks = 0;
    // keyData 1 is a repeat count of one; the Alt row adds platform::kAltDown to it instead of
    // holding a key.
    Key(::GetFocus(), WM_KEYDOWN, c.key, c.keyData);
    if (c.heldKey) {
      keys[c.heldKey] = 0;
      ::SetKeyboardState(keys);
    }
    EXPECT_EQ(c.clicks, clicks);
  }
}

// Typing a caption's accelerator into the other control clicks the button even when it is hidden,
// but not when it is disabled. && is a literal ampersand, so "&&Save" has no accelerator, while in
// A&&B&c the accelerator is c and an upper-case C matches it.
TEST_F(ButtonInput, AcceleratorsClickEvenHiddenButtons) {
  struct Case {
    const char* caption;
    char typed;
    bool visible, enabled;
    int clicks;
  };
  const Case cases[] = {
      {"&Save", 's', true, true, 1},  {"&Save", 'S', false, true, 1}, {"&Save", 's', true, false, 0},
      {"Save", 's', true, true, 0},   {"&&Save", 's', true, true, 0}, {"A&&B&c", 'C', true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    button->SetCaption(c.caption);
    button->SetVisible(c.visible);
    button->SetEnabled(c.enabled);
    other->SetFocus();
    clicks = 0;
    Key(other->Handle(), WM_CHAR, static_cast<unsigned char>(c.typed));
    EXPECT_EQ(c.clicks, clicks);
  }
}

TEST_F(ButtonInput, ClickHandsTheModalResultToTheForm) {
  // The form's result is preset to 7 before each click, so a button result of 0 is seen to
  // overwrite it too.
  for (int result : {3, 0}) {
    form.SetModalResult(7);
    button->SetModalResult(result);
    button->Click();
    EXPECT_EQ(result, form.ModalResult());
  }
  TGlossButton loose(nullptr);  // no form: no modal result, still a click
  int looseClicks = 0;
  loose.OnClick = [&](platform::Component*) { ++looseClicks; };
  loose.Click();
  EXPECT_EQ(1, looseClicks);
}

// Making the shown button default sends the form exactly one CM_FOCUSCHANGED, with wParam 0 and
// the focused control in lParam. A button owned by the form but never parented sends none, yet
// still reports Default().
TEST_F(ButtonInput, DefaultTellsTheFormOnlyOnceTheWindowExists) {
  std::vector<std::pair<WPARAM, LPARAM>> notices;
  form.AddMessageHook([&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT&) {
    if (msg == platform::CM_FOCUSCHANGED) notices.emplace_back(wParam, lParam);
    return false;
  });
  other->SetFocus();
  button->SetDefault(true);
  ASSERT_EQ(1u, notices.size());
  EXPECT_EQ(0u, notices[0].first);
  // The control is cast to its platform::WinControl base before reinterpret_cast, so the compared
  // address is the one a base pointer carries.
  EXPECT_EQ(reinterpret_cast<LPARAM>(static_cast<platform::WinControl*>(other)), notices[0].second);
  auto* unborn = new TGlossButton(&form);
  unborn->SetDefault(true);
  EXPECT_EQ(1u, notices.size());
  EXPECT_TRUE(unborn->Default());
}

TEST_F(ButtonInput, PropertyWritesAskForOneRepaintOrNone) {
  platform::Bitmap glyph;
  glyph.SetSize(4, 4);
  struct Write {
    const char* name;
    std::function<void()> write;
    bool repaints;
  };
  const Write writes[] = {
      {"Ctl3D", [&] { button->SetCtl3D(true); }, true},
      {"Layout", [&] { button->SetLayout(blGlyphTop); }, true},
      {"Spacing", [&] { button->SetSpacing(4); }, true},
      {"TransparentGlyph", [&] { button->SetTransparentGlyph(true); }, true},
      {"Gradient", [&] { button->SetGradient(false); }, true},
      {"Glyph", [&] { button->SetGlyph(glyph); }, true},
      {"ColorScheme", [&] { button->SetColorScheme(csSky); }, true},
      {"ColorFace", [&] { button->SetIndexedColor(bcColorFace, 1); }, true},
      {"HotTrack", [&] { button->SetHotTrack(false); }, false},
      {"Cancel", [&] { button->SetCancel(true); }, false},
      {"ModalResult", [&] { button->SetModalResult(1); }, false},
  };
  HWND hwnd = button->Handle();
  for (const Write& w : writes) {
    // Pumping and then ValidateRect empties the button's update region, so a non-zero
    // GetUpdateRect afterwards means the write invalidated the window. Gradient still repaints
    // even though SetUp already turned it off.
    Pump();
    ::ValidateRect(hwnd, nullptr);
    w.write();
    EXPECT_EQ(w.repaints, ::GetUpdateRect(hwnd, nullptr, FALSE) != 0) << w.name;
  }
}

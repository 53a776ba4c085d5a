/*
 * Implements the gloss button. It keeps 25 colours indexed by ButtonColorIndex, written all at
 * once by a named colour scheme or one at a time, and a state (normal, over, down) that mouse,
 * focus and key messages change. Paint copies the colours of the current look and the other
 * settings into a GlossButtonLook and hands it to PaintGlossButton. Click sets the parent form's
 * modal result before running the base click. Enter, Escape, Space and accelerators all reach
 * Click through WndProc, and SetProperty maps form-description names onto the setters.
 */
#include "controls/GlossButton.h"

#include "controls/EnumProperty.h"
#include "platform/Form.h"

namespace controls {

namespace {

// In ButtonColorIndex order, so a name's position in this table is its colour index.
const char* const kColorPropertyNames[kButtonColorCount] = {
    "ColorFace",         "ColorGrad",          "ColorDark",           "ColorLight",
    "ColorBorder",       "ColorText",          "OverColorFace",       "OverColorGrad",
    "OverColorDark",     "OverColorLight",     "OverColorBorder",     "OverColorText",
    "DownColorFace",     "DownColorGrad",      "DownColorDark",       "DownColorLight",
    "DownColorBorder",   "DownColorText",      "DisabledColorFace",   "DisabledColorGrad",
    "DisabledColorDark", "DisabledColorLight", "DisabledColorBorder", "DisabledColorText",
    "ColorFocusRect"};

// Where each look's six colours start among the 25.
constexpr int kLookFirstColor[] = {bcColorFace, bcOverColorFace, bcDownColorFace};
// The disabled look ignores the state: it always uses the six disabled colours.
constexpr int kDisabledFirstColor = bcDisabledColorFace;

}  // namespace

TGlossButton::TGlossButton(platform::Component* owner) : CustomControl(owner) {
  SetWidth(75);
  SetHeight(25);
  ctl3D_ = true;
  SetTransparentGlyph(true);
  SetTabStop(true);
  spacing_ = 4;
  cancel_ = false;
  default_ = false;
  hotTrack_ = true;
  // Writes the scheme's colours through SetIndexedColor, so the scheme has to be set before the
  // Grad overrides below.
  SetColorScheme(csNeoDesert);
  mouseDown_ = false;
  // Written past the scheme writer, so the scheme still reads csNeoDesert.
  colors_[bcOverColorGrad] = 0xFFFFFF;
  colors_[bcDownColorGrad] = 0xFFFFFF;
  colors_[bcDisabledColorGrad] = 0xFFFFFF;
}

TGlossButton::~TGlossButton() = default;

void TGlossButton::SetIndexedColor(int index, TColor color) {
  // Out-of-range indexes are ignored; any colour written through here switches the scheme to
  // csCustom.
  if (index < 0 || index >= kButtonColorCount) return;
  colors_[index] = color;
  SetColorScheme(csCustom);
  Invalidate();
}

void TGlossButton::SetColorScheme(TColorScheme scheme) {
  colorScheme_ = scheme;
  // csCustom writes nothing; a named scheme leaves the colours marked kNotWritten as they are.
  if (IsNamedScheme(scheme)) {
    for (int index = 0; index < kButtonColorCount; ++index) {
      const TColor color = SchemeColor(scheme, index);
      if (color != kNotWritten) SetIndexedColor(index, color);
    }
    SetGradient(SchemeGradient(scheme));
  }
  Invalidate();
  // Each SetIndexedColor above resets the scheme to csCustom, so the chosen scheme is stored again
  // here at the end.
  colorScheme_ = scheme;
}

void TGlossButton::SetCtl3D(bool ctl3D) {
  ctl3D_ = ctl3D;
  Invalidate();
}

void TGlossButton::SetLayout(TButtonLayout layout) {
  layout_ = layout;
  Invalidate();
}

void TGlossButton::SetGlyph(const platform::Bitmap& glyph) {
  glyph_.Assign(glyph);
  Invalidate();
}

void TGlossButton::SetSpacing(int spacing) {
  spacing_ = spacing;
  Invalidate();
}

void TGlossButton::SetTransparentGlyph(bool transparent) {
  transparentGlyph_ = transparent;
  Invalidate();
}

void TGlossButton::SetGradient(bool gradient) {
  gradient_ = gradient;
  Invalidate();
}

void TGlossButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  // Before the window exists only the flag is stored; afterwards the parent form gets
  // CM_FOCUSCHANGED with its active control as lParam.
  if (!HandleAllocated()) return;
  if (platform::Form* form = ParentForm()) {
    form->Perform(platform::CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
  }
}

void TGlossButton::Click() {
  // The modal result reaches a form only when the button has a parent and that parent has a form.
  if (Parent()) {
    if (platform::Form* form = ParentForm()) form->SetModalResult(modalResult_);
  }
  // The button is repainted in its normal look before the base click runs.
  state_ = lsNormal;
  PaintNow();
  CustomControl::Click();
}

void TGlossButton::MouseDown(platform::MouseButton button, unsigned shift, int x, int y) {
  CustomControl::MouseDown(button, shift, x, y);
  // The base handler runs for every mouse button, but only the left button presses the button
  // down.
  if (button != platform::MouseButton::Left) return;
  mouseDown_ = true;
  state_ = lsDown;
  if (TabStop()) SetFocus();
  PaintNow();
}

void TGlossButton::MouseUp(platform::MouseButton button, unsigned shift, int x, int y) {
  CustomControl::MouseUp(button, shift, x, y);
  mouseDown_ = false;
  // The left column and the top row count as outside.
  if (x > 0 && x < Width() && y > 0 && y < Height()) state_ = hotTrack_ ? lsOver : lsNormal;
  PaintNow();
}

bool TGlossButton::TakesDialogKey(WPARAM key, LPARAM keyData) const {
  // Enter is taken when the button is focused or default, Escape only when it is cancel.
  const bool wanted = (key == VK_RETURN && (focused_ || default_)) || (key == VK_ESCAPE && cancel_);
  if (!wanted) return false;
  const bool modifiers =
      (keyData & platform::kAltDown) != 0 || ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0;
  return !modifiers && CanFocus();
}

LRESULT TGlossButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case platform::CM_MOUSEENTER:
      if (!hotTrack_) return 0;
      // If the mouse button is still held, re-entering shows the down look again.
      state_ = mouseDown_ ? lsDown : lsOver;
      PaintNow();
      return 0;
    case platform::CM_MOUSELEAVE:
      CustomControl::WndProc(msg, wParam, lParam);
      state_ = lsNormal;
      PaintNow();
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      PaintNow();
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      state_ = lsNormal;
      PaintNow();
      return 0;
    case WM_KEYDOWN:
      // Enter clicks on key down; Space only presses the button down here and clicks on key up.
      if (wParam == VK_SPACE) state_ = lsDown;
      if (wParam == VK_RETURN) Click();
      PaintNow();
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE) {
        state_ = lsNormal;
        PaintNow();
        Click();
      }
      return 0;
    case platform::CM_DIALOGKEY:
      // Returning 1 marks the dialog key as used; keys not taken go on to the base class.
      if (TakesDialogKey(wParam, lParam)) {
        Click();
        return 1;
      }
      return CustomControl::WndProc(msg, wParam, lParam);
    case platform::CM_DIALOGCHAR:
      // Accelerators click only when enabled; any other character gets 0 without the base handler.
      if (platform::IsAccel(static_cast<char>(wParam), Caption()) && Enabled()) {
        Click();
        return 1;
      }
      return 0;
    case platform::CM_TEXTCHANGED:
      // The window text follows for whoever reads it; the look needs a repaint.
      CustomControl::WndProc(msg, wParam, lParam);
      Invalidate();
      return 0;
    case platform::CM_FONTCHANGED:
      Invalidate();
      return 0;
    case platform::CM_ENABLEDCHANGED:
      CustomControl::WndProc(msg, wParam, lParam);
      Invalidate();
      return 0;
    default:
      return CustomControl::WndProc(msg, wParam, lParam);
  }
}

ButtonColors TGlossButton::LookColors() const {
  // States past lsDown fall back to the normal colours; for example, an enabled button in lsOver
  // starts at index 6.
  const int first = Enabled() ? kLookFirstColor[state_ <= lsDown ? state_ : lsNormal] : kDisabledFirstColor;
  // Light (first + 3) is passed before Dark (first + 2), so the struct's fields do not follow the
  // index order.
  return ButtonColors{colors_[first + 0], colors_[first + 1], colors_[first + 3],
                      colors_[first + 2], colors_[first + 4], colors_[first + 5]};
}

void TGlossButton::Paint() {
  GlossButtonLook look;
  look.width = Width();
  look.height = Height();
  look.colors = LookColors();
  look.focusRectColor = colors_[bcColorFocusRect];
  look.down = state_ == lsDown;
  look.focused = focused_;
  look.gradient = gradient_;
  look.ctl3D = ctl3D_;
  look.transparentGlyph = transparentGlyph_;
  look.layout = layout_;
  look.spacing = spacing_;
  look.caption = Caption();
  look.font = &GetFont();
  look.glyph = &glyph_;
  PaintGlossButton(Canvas(), look);
}

bool TGlossButton::SetProperty(const std::string& name, const platform::PropertyValue& value) {
  // Colour names are checked first, each mapped to its index; setting one switches the scheme to
  // csCustom.
  for (int index = 0; index < kButtonColorCount; ++index) {
    if (name == kColorPropertyNames[index]) {
      SetIndexedColor(index, platform::ColorFromValue(value));
      return true;
    }
  }
  if (name == "ColorScheme") {
    SetColorScheme(static_cast<TColorScheme>(
        EnumFromValue(value, {"csNeoDesert", "csNeoSky", "csNeoGrass", "csNeoSilver", "csNeoRose", "csNeoSun",
                              "csDesert", "csGrass", "csSky", "csSun", "csRose", "csSilver", "csCustom"})));
  } else if (name == "Ctl3D") {
    SetCtl3D(value.AsBool());
  } else if (name == "Layout") {
    SetLayout(static_cast<TButtonLayout>(
        EnumFromValue(value, {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"})));
  } else if (name == "Glyph") {
    // Our descriptions name the glyph's BMP resource in the program.
    platform::Bitmap glyph;
    // The resource is looked up in the program's own executable module.
    glyph.LoadFromResource(::GetModuleHandleA(nullptr), value.AsString());
    SetGlyph(glyph);
  } else if (name == "Spacing") {
    SetSpacing(value.AsInt());
  } else if (name == "TransparentGlyph") {
    SetTransparentGlyph(value.AsBool());
  } else if (name == "Gradient") {
    SetGradient(value.AsBool());
  } else if (name == "HotTrack") {
    SetHotTrack(value.AsBool());
  } else if (name == "Cancel") {
    SetCancel(value.AsBool());
  } else if (name == "Default") {
    SetDefault(value.AsBool());
  } else if (name == "ModalResult") {
    // The ordinal of the named modal result is stored, from mrNone = 0 to mrYesToAll = 10.
    SetModalResult(EnumFromValue(value, {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes",
                                         "mrNo", "mrAll", "mrNoToAll", "mrYesToAll"}));
  } else {
    return CustomControl::SetProperty(name, value);
  }
  return true;
}

}  // namespace controls

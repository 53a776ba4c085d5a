#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/ButtonColorSchemes.h"
#include "controls/GlossButtonPainter.h"
#include "platform/Bitmap.h"
#include "platform/CustomControl.h"

namespace controls {

enum TLookState : std::uint8_t { lsNormal, lsOver, lsDown };

// The owner-drawn push button: 25 colours for its normal, over, down and
// disabled looks (or a named scheme that sets them), a gradient face, a
// glyph, and a push button's keys: Space, Enter, Escape and accelerators.
// Look changes from input paint at once; property writes ask for a repaint.
class TGlossButton : public platform::CustomControl {
 public:
  explicit TGlossButton(platform::Component* owner);
  ~TGlossButton() override;

  TColor IndexedColor(int index) const { return colors_[index]; }
  void SetIndexedColor(int index, TColor color);
  TColorScheme ColorScheme() const { return colorScheme_; }
  void SetColorScheme(TColorScheme scheme);

  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout);
  const platform::Bitmap& Glyph() const { return glyph_; }
  void SetGlyph(const platform::Bitmap& glyph);
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  bool TransparentGlyph() const { return transparentGlyph_; }
  void SetTransparentGlyph(bool transparent);
  bool Gradient() const { return gradient_; }
  void SetGradient(bool gradient);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool hotTrack) { hotTrack_ = hotTrack; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  // The look state and the flags beside it, as painting reads them.
  TLookState State() const { return state_; }
  bool HasFocusFlag() const { return focused_; }
  bool MouseIsDown() const { return mouseDown_; }

  void Click() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const platform::PropertyValue& value) override;

 protected:
  void Paint() override;
  void MouseDown(platform::MouseButton button, unsigned shift, int x, int y) override;
  void MouseUp(platform::MouseButton button, unsigned shift, int x, int y) override;

 private:
  bool TakesDialogKey(WPARAM key, LPARAM keyData) const;
  ButtonColors LookColors() const;

  std::array<TColor, kButtonColorCount> colors_{};
  bool focused_ = false;
  TColorScheme colorScheme_ = csNeoDesert;
  bool ctl3D_ = false;
  TButtonLayout layout_ = blGlyphLeft;
  platform::Bitmap glyph_;
  bool transparentGlyph_ = false;
  bool gradient_ = false;
  int spacing_ = 0;
  int modalResult_ = 0;
  bool cancel_ = false;
  bool default_ = false;
  bool hotTrack_ = false;
  bool mouseDown_ = false;
  TLookState state_ = lsNormal;
};

}  // namespace controls

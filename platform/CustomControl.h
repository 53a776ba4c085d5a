#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/WinControl.h"

namespace platform {

using MouseEvent = std::function<void(Component* sender, MouseButton button, unsigned shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Component* sender, unsigned shift, int x, int y)>;

// True when `character` is the accelerator of `caption`: the character after
// a single ampersand ("&&" stands for itself), compared without case.
bool IsAccel(char character, const std::string& caption);

// A windowed control that draws itself. Paint draws onto Canvas(), the
// canvas of the window's off-screen picture (see PaintBuffer). It also
// turns mouse movement into CM_MOUSEENTER and CM_MOUSELEAVE notices.
class CustomControl : public WinControl {
 public:
  explicit CustomControl(Component* owner);
  ~CustomControl() override;

  // While painting, the off-screen picture's canvas; otherwise a canvas for
  // measuring text that draws nowhere.
  platform::Canvas& Canvas() const;

  // Composes the control's picture, as its window would show it, into `image`.
  // Every paint starts as on a new bitmap (Bitmap::Renew): sized to the
  // control, all black, a fresh pen, brush and font on its canvas.
  void PaintTo(Bitmap& image);
  // Paints the window at once instead of at the next paint cycle.
  void PaintNow();

  bool MouseInControl() const { return mouseInControl_; }

  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void Paint() {}

  void FillCreateParams(CreateParams& params) override;
  void ComposeImage(Bitmap& image) override;
  void MouseDown(MouseButton button, unsigned shift, int x, int y) override;
  void MouseUp(MouseButton button, unsigned shift, int x, int y) override;
  void MouseMove(unsigned shift, int x, int y) override;

 private:
  // Moves arrive from outside too while the control holds the capture.
  void TrackMouse(int x, int y);
  void ArmLeaveTracking();
  void MouseLeft();

  platform::Canvas* paintCanvas_ = nullptr;
  mutable std::unique_ptr<Bitmap> measure_;
  bool mouseInControl_ = false;
};

}  // namespace platform

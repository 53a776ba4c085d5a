/*
 * A windowed control that draws itself: Paint draws on whatever canvas Canvas returns. During
 * ComposeImage that is the target image's canvas; otherwise it is a bitmap kept only for
 * measuring. The control also tracks the mouse, turning window mouse messages into CM_MOUSEENTER
 * and CM_MOUSELEAVE notices that travel up through the parents.
 */
#include "platform/CustomControl.h"

#include <windowsx.h>

#include "platform/PaintDC.h"

namespace platform {

namespace {

char UpperCase(char c) {
  // Converts by the system's rules for ANSI characters.
  char text[2] = {c, 0};
  ::CharUpperBuffA(text, 1);
  return text[0];
}

}  // namespace

// "&&" stands for a literal ampersand and is skipped, and the first single "&" decides the result.
// For "Save && &Quit" and 'q', the pair is skipped, "&Q" is found, and the upper-case comparison
// succeeds. A trailing "&" is never tested.
bool IsAccel(char character, const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return UpperCase(caption[i + 1]) == UpperCase(character);
  }
  return false;
}

CustomControl::CustomControl(Component* owner) : WinControl(owner) {}

CustomControl::~CustomControl() = default;

Canvas& CustomControl::Canvas() const {
  if (paintCanvas_) return *paintCanvas_;
  // Created on first use outside painting, so text can be measured before any paint.
  if (!measure_) measure_ = std::make_unique<Bitmap>();
  return measure_->Canvas();
}

void CustomControl::FillCreateParams(CreateParams& params) {
  WinControl::FillCreateParams(params);
  params.className = "ZaltCustomControl";
}

void CustomControl::PaintTo(Bitmap& image) {
  image.Renew(width_, height_);
  // Composes only when Renew leaves a non-empty image.
  if (!image.Empty()) ComposeImage(image);
}

void CustomControl::ComposeImage(Bitmap& image) {
  platform::Canvas& canvas = image.Canvas();
  // The guard puts the previous canvas back even when Paint or the children's painting throws,
  // which also lets painting nest.
  struct Restore {
    platform::Canvas*& target;
    platform::Canvas* previous;
    ~Restore() { target = previous; }
  } restore{paintCanvas_, paintCanvas_};
  paintCanvas_ = &canvas;
  Paint();
  // Windowless children are drawn afterwards, so they appear over the control's own drawing.
  PaintGraphicChildren(canvas.Handle());
}

void CustomControl::PaintNow() {
  if (!WindowHandle()) return;
  WindowDC dc(WindowHandle());
  if (dc.Get()) PaintWindow(dc.Get());
}

LRESULT CustomControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      // A nonzero answer tells the system the background is handled, so it is not filled before
      // painting.
      return 1;
    case WM_MOUSEMOVE:
      TrackMouse(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_MOUSELEAVE:
      // While the control holds the capture, its moves say where the mouse is.
      if (::GetCapture() != WindowHandle()) MouseLeft();
      return 0;
    case WM_CAPTURECHANGED:
      // When capture ends with the mouse inside, leave tracking is armed again, because leave
      // notices that arrive during capture are ignored.
      if (mouseInControl_) ArmLeaveTracking();
      break;
    // A zero lParam marks this control as the origin; notices passed on from children keep the
    // child they started at.
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // Parents hear of their children's enter and leave, with the child in lParam.
      if (parent_) parent_->Perform(msg, 0, lParam ? lParam : reinterpret_cast<LPARAM>(this));
      return 0;
    default:
      break;
  }
  return WinControl::WndProc(msg, wParam, lParam);
}

void CustomControl::ArmLeaveTracking() {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, WindowHandle(), 0};
  ::TrackMouseEvent(&track);
}

void CustomControl::TrackMouse(int x, int y) {
  // The bounds are half-open: x equal to width_ counts as outside.
  const bool inside = x >= 0 && y >= 0 && x < width_ && y < height_;
  if (inside && !mouseInControl_) {
    mouseInControl_ = true;
    // TME_LEAVE tracking ends after a single leave message, so it is armed again on each entry.
    ArmLeaveTracking();
    Perform(CM_MOUSEENTER);
  } else if (!inside && mouseInControl_) {
    MouseLeft();
  }
}

void CustomControl::MouseLeft() {
  if (!mouseInControl_) return;
  mouseInControl_ = false;
  Perform(CM_MOUSELEAVE);
}

void CustomControl::MouseDown(MouseButton button, unsigned shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void CustomControl::MouseUp(MouseButton button, unsigned shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void CustomControl::MouseMove(unsigned shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

}  // namespace platform

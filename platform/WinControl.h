#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/GdiObject.h"

namespace platform {

class Bitmap;
class PaintBuffer;

// A control with a window of its own. Property values live in fields, so
// they can be set before the window exists; the window is made when first
// needed and takes them over then.
class WinControl : public Control {
 public:
  explicit WinControl(Component* owner);
  ~WinControl() override;

  bool IsWindowed() const override { return true; }
  HWND Handle();
  HWND WindowHandle() const { return hwnd_; }
  bool HandleAllocated() const { return hwnd_ != nullptr; }
  void HandleNeeded() { Handle(); }
  void DestroyHandle();
  static WinControl* FromHandle(HWND hwnd);

  const std::vector<Control*>& Controls() const { return controls_; }
  RECT ClientRect() const override;
  virtual void AlignControls();
  void InvalidateArea(const RECT& area);
  void Invalidate() override;
  void Update();

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void AddDescribedChild(Component* child) override;

 protected:
  struct CreateParams {
    std::string className;     // a system class, or one the layer registers
    bool systemClass = false;  // system classes are subclassed once created
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    // The layer's own windows compose their whole picture from their size
    // (right-aligned parts, gradients across the width): a new size paints
    // all of it again, not only the part that was uncovered.
    UINT classStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    HWND parent = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
  };
  virtual void FillCreateParams(CreateParams& params);
  // Runs once the window exists, before the children's windows are made.
  virtual void HandleCreated() {}
  // The window's own handling of a message (the system class, or
  // DefWindowProc for the layer's classes).
  LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);
  // Composes the whole picture of a window of the layer's own classes in
  // `image`, a new black bitmap of the client area's size (PaintBuffer);
  // the default fills the background and paints the children that have no
  // window.
  virtual void ComposeImage(Bitmap& image);
  // Composes the picture off screen and copies it to `dc` (WM_PAINT,
  // WM_PRINTCLIENT and painting at once).
  void PaintWindow(HDC dc);
  void PaintGraphicChildren(HDC dc);
  void BoundsChanged() override;

  virtual void MouseDown(MouseButton button, unsigned shift, int x, int y);
  virtual void MouseUp(MouseButton button, unsigned shift, int x, int y);
  virtual void MouseMove(unsigned shift, int x, int y);

  static unsigned ShiftFromKeys(WPARAM keys);
  // Answers a reflected WM_CTLCOLOR* for a system control: the control's
  // colour as background (a brush kept until the colour changes) and its
  // font's colour for the text.
  LRESULT AnswerControlColor(HDC dc);

 private:
  friend class Control;
  void InsertControl(Control* control);
  void RemoveControl(Control* control);
  void CreateWindowNow();
  LRESULT HandleMouse(UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  WNDPROC systemProc_ = nullptr;
  bool tabStop_ = false;
  bool clicked_ = false;
  std::vector<Control*> controls_;
  OwnedBrush background_;
  TColor backgroundColor_ = clNone;
  std::unique_ptr<PaintBuffer> buffer_;
};

}  // namespace platform

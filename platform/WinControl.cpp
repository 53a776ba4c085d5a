/*
 * Base of every control that has its own window. The window is made lazily by Handle, bound to its
 * WinControl through a window property, and its messages reach the virtual WndProc through
 * StaticWndProc. WndProc reflects a parent's notifications back to the child that sent them as CN_
 * messages, and turns the library's CM_ notices into calls on the window. Windows of the library's
 * own classes are painted from an off-screen image of the background and the windowless children.
 * Aligned children are laid out again whenever the client area or the child list changes.
 */
#include "platform/WinControl.h"

#include <windowsx.h>

#include <algorithm>
#include <set>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/GdiObject.h"
#include "platform/PaintBuffer.h"
#include "platform/PaintDC.h"

namespace platform {

namespace {

// Name of the window property that holds each window's WinControl; FromHandle reads it, so a
// window without it yields null.
const char kControlProperty[] = "ZaltAddrova.Control";

// The library's own notices: DefaultHandler answers them with 0 instead of passing them to
// Windows.
bool IsLayerNotice(UINT msg) { return msg >= CM_BASE && msg < CN_BASE + 0x400; }

}  // namespace

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
  // Children are detached, not deleted: clearing their parent_ keeps them from reaching back into
  // this object, and the list is empty before the window is destroyed.
  for (Control* child : controls_) child->parent_ = nullptr;
  controls_.clear();
  DestroyHandle();
}

WinControl* WinControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  return static_cast<WinControl*>(::GetPropA(hwnd, kControlProperty));
}

// The window is made on first request; because CreateWindowNow asks the parent for its Handle,
// parents are always created before their children.
HWND WinControl::Handle() {
  if (!hwnd_) CreateWindowNow();
  return hwnd_;
}

void WinControl::DestroyHandle() {
  if (hwnd_) ::DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

// Defaults: the library's own class as a child window; subclasses choose a system class or a
// top-level style.
void WinControl::FillCreateParams(CreateParams& params) {
  params.className = "ZaltControl";
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

void WinControl::CreateWindowNow() {
  CreateParams params;
  FillCreateParams(params);
  if (parent_) params.parent = parent_->Handle();
  // A top-level window is shown by Show, once it is filled.
  if (visible_ && (params.style & WS_CHILD)) params.style |= WS_VISIBLE;
  if (!enabled_) params.style |= WS_DISABLED;
  if (tabStop_) params.style |= WS_TABSTOP;
  // Only a child window takes the control's bounds; a top-level window keeps the position and size
  // from CreateParams.
  if (params.style & WS_CHILD) {
    params.x = left_;
    params.y = top_;
    params.width = width_;
    params.height = height_;
  }
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  // Own classes are registered once per class name with StaticWndProc; a system class already
  // exists and is subclassed after creation instead.
  if (!params.systemClass) {
    static std::set<std::string> registered;
    if (registered.insert(params.className).second) {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.style = params.classStyle;
      wc.lpfnWndProc = StaticWndProc;
      wc.hInstance = instance;
      wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
      wc.lpszClassName = params.className.c_str();
      ::RegisterClassExA(&wc);
    }
  }
  // Passing this as the create parameter lets StaticWndProc bind hwnd_ on WM_NCCREATE, so messages
  // sent during creation already reach WndProc.
  HWND hwnd = ::CreateWindowExA(params.exStyle, params.className.c_str(), caption_.c_str(), params.style, params.x,
                                params.y, params.width, params.height, params.parent, nullptr, instance, this);
  if (!hwnd) throw PlatformError("Error creating window of '" + Name() + "'");
  // A system-class window never passes through StaticWndProc while it is being created, so it is
  // bound here, and its own procedure is kept in systemProc_ for DefaultHandler.
  if (params.systemClass) {
    hwnd_ = hwnd;
    ::SetPropA(hwnd, kControlProperty, this);
    systemProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WinControl::StaticWndProc)));
  }
  ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  HandleCreated();
  // Child windows are made only now, since each needs this window as its parent.
  for (Control* child : controls_) {
    if (auto* windowed = dynamic_cast<WinControl*>(child)) windowed->HandleNeeded();
  }
  AlignControls();
  // Windowless children with a hint have no window of their own, so the form is told of them
  // together with this one.
  if (Form* form = ParentForm()) {
    form->HintChanged(this);
    for (Control* child : controls_) {
      if (!child->IsWindowed() && !child->Hint().empty()) form->HintChanged(child);
    }
  }
}

LRESULT CALLBACK WinControl::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WinControl* self = FromHandle(hwnd);
  // Only WM_NCCREATE can bind an unbound window; anything earlier goes to DefWindowProc.
  if (!self) {
    if (msg != WM_NCCREATE) return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    self = static_cast<WinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetPropA(hwnd, kControlProperty, self);
  }
  LRESULT result = 0;
  // No error may unwind through Windows' frames (a 32-bit build cannot
  // unwind through them at all): every one ends here, at the handler.
  try {
    result = self->WndProc(msg, wParam, lParam);
  } catch (...) {
    // After an exception the message is answered with 0.
    Application::Instance().HandleCurrentException();
  }
  // WM_NCDESTROY is the window's last message: the binding is dropped after WndProc has seen it,
  // so a later Handle call makes a new window.
  if (msg == WM_NCDESTROY) {
    ::RemovePropA(hwnd, kControlProperty);
    self->hwnd_ = nullptr;
    self->systemProc_ = nullptr;
  }
  return result;
}

LRESULT WinControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
  // With no window, or for a library notice, the answer is 0; a subclassed system window gets its
  // own procedure, any other gets DefWindowProc.
  if (!hwnd_ || IsLayerNotice(msg)) return 0;
  if (systemProc_) return ::CallWindowProcA(systemProc_, hwnd_, msg, wParam, lParam);
  return ::DefWindowProcA(hwnd_, msg, wParam, lParam);
}

LRESULT WinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Notifications from a child control are reflected back to that child as CN_ messages, so each
    // control handles its own; a window that is not one of ours falls through to the default
    // handling.
    case WM_COMMAND:
      if (WinControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        return child->Perform(CN_COMMAND, wParam, lParam);
      }
      break;
    case WM_NOTIFY:
      if (WinControl* child = FromHandle(reinterpret_cast<NMHDR*>(lParam)->hwndFrom)) {
        return child->Perform(CN_NOTIFY, wParam, lParam);
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (WinControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        // CN_BASE + msg keeps the three colour messages apart; a zero answer means the child
        // leaves its colours to the default handling.
        if (LRESULT brush = child->Perform(CN_BASE + msg, wParam, lParam)) return brush;
      }
      break;
    case WM_DRAWITEM:
      // A wParam of 0 means the item belongs to a menu, not to a control.
      if (wParam != 0) {
        if (WinControl* child = FromHandle(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem)) {
          return child->Perform(CN_DRAWITEM, wParam, lParam);
        }
      }
      break;
    case WM_PAINT:
      // Only windows of our own classes are painted here; a system control paints itself.
      if (!systemProc_) {
        PaintDC dc(hwnd_);
        PaintWindow(dc.Get());
        return 0;
      }
      break;
    case WM_PRINTCLIENT:
      if (!systemProc_) {
        PaintWindow(reinterpret_cast<HDC>(wParam));
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      // Returning 1 skips erasing: PaintWindow fills the whole client area from an off-screen
      // image, so erasing first would only flicker.
      if (!systemProc_) return 1;
      break;
    case WM_SIZE: {
      const LRESULT result = DefaultHandler(msg, wParam, lParam);
      // Children are laid out for the new client size after the window's own handling.
      AlignControls();
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      // System controls keep their own mouse handling.
      if (!systemProc_) return HandleMouse(msg, wParam, lParam);
      break;
    // These notices only push state already stored in the fields; with no window yet,
    // CreateWindowNow applies that state through the style bits.
    case CM_ENABLEDCHANGED:
      if (hwnd_) ::EnableWindow(hwnd_, enabled_ ? TRUE : FALSE);
      return 0;
    case CM_VISIBLECHANGED:
      if (hwnd_) {
        ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                           (visible_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
      }
      return 0;
    case CM_TEXTCHANGED:
      if (hwnd_) ::SetWindowTextA(hwnd_, caption_.c_str());
      return 0;
    case CM_FONTCHANGED:
      if (hwnd_) ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
      // A system control paints its text colour only when asked to redraw.
      if (hwnd_ && systemProc_) ::InvalidateRect(hwnd_, nullptr, TRUE);
      // The change goes on to each child that follows its parent's font, and through those to
      // their own children.
      for (Control* child : controls_) {
        if (child->ParentFont()) child->ParentFontChanged();
      }
      return 0;
    case CM_COLORCHANGED:
      if (hwnd_) ::InvalidateRect(hwnd_, nullptr, systemProc_ ? TRUE : FALSE);
      for (Control* child : controls_) {
        if (child->ParentColor()) child->ParentColorChanged();
      }
      return 0;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      // Offered to each child in turn until one takes it.
      for (Control* child : std::vector<Control*>(controls_)) {
        if (child->IsWindowed()) {
          if (LRESULT taken = child->Perform(msg, wParam, lParam)) return taken;
        }
      }
      return 0;
    default:
      break;
  }
  return DefaultHandler(msg, wParam, lParam);
}

unsigned WinControl::ShiftFromKeys(WPARAM keys) {
  unsigned shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  // Mouse messages carry no Alt flag, so it is read from the keyboard state, where a negative
  // value means held down.
  if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

LRESULT WinControl::HandleMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  const bool second = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
  const unsigned shift = ShiftFromKeys(wParam) | (second ? ssDouble : 0u);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::SetCapture(hwnd_);
      // The second press of a double-click looks pressed like the first, but
      // the first press already made the click.
      clicked_ = !second;
      MouseDown(MouseButton::Left, shift, x, y);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      MouseDown(MouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      MouseDown(MouseButton::Middle, shift, x, y);
      break;
    case WM_LBUTTONUP: {
      if (::GetCapture() == hwnd_) ::ReleaseCapture();
      // For a double-click the sequence is down (clicked_ true), up (Click), double-click press
      // (clicked_ false), up (no Click): one Click in all, not two.
      if (clicked_) {
        clicked_ = false;
        const RECT r = ClientRect();
        // A click counts on the edges of the client rectangle too.
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) Click();
      }
      // hwnd_ is tested again because Click's handler can have destroyed the window, and
      // WM_NCDESTROY clears hwnd_.
      if (hwnd_) MouseUp(MouseButton::Left, shift, x, y);
      break;
    }
    case WM_RBUTTONUP:
      MouseUp(MouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(MouseButton::Middle, shift, x, y);
      break;
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    default:
      break;
  }
  return DefaultHandler(msg, wParam, lParam);
}

// The brush is rebuilt only when color_ has changed since it was made; background_ keeps it, since
// the brush returned for a control-colour message must outlive that message.
LRESULT WinControl::AnswerControlColor(HDC dc) {
  if (!background_ || backgroundColor_ != color_) {
    background_.Reset(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color_))));
    backgroundColor_ = color_;
  }
  ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(font_.Color())));
  ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(color_)));
  return reinterpret_cast<LRESULT>(background_.Get());
}

void WinControl::MouseDown(MouseButton, unsigned, int, int) {}
void WinControl::MouseUp(MouseButton, unsigned, int, int) {}
void WinControl::MouseMove(unsigned, int, int) {}

// A windowed child added after this window exists gets its window now, reparented here if it
// already had one; otherwise it is made along with this window.
void WinControl::InsertControl(Control* control) {
  controls_.push_back(control);
  if (hwnd_) {
    if (auto* windowed = dynamic_cast<WinControl*>(control)) {
      // A control moved here with its window keeps that window.
      if (windowed->hwnd_) ::SetParent(windowed->hwnd_, hwnd_);
      windowed->HandleNeeded();
    }
  }
  if (control->GetAlign() != Align::None) AlignControls();
  // A windowless child is drawn onto this window's image, so its area is repainted.
  if (!control->IsWindowed()) control->Invalidate();
}

void WinControl::RemoveControl(Control* control) {
  // The area is invalidated before removal, while the child's bounds are still known, so it
  // disappears from this window's image.
  if (!control->IsWindowed()) InvalidateArea(control->BoundsRect());
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (control->GetAlign() != Align::None) AlignControls();
}

// Without a window the client area is the control's whole size.
RECT WinControl::ClientRect() const {
  RECT r{0, 0, width_, height_};
  if (hwnd_) ::GetClientRect(hwnd_, &r);
  return r;
}

void WinControl::AlignControls() {
  // SetBounds on a child calls back into layout, and those calls nest; a counter for each thread
  // cuts the nesting off after 9 levels (0 to 8).
  static thread_local int depth = 0;
  if (depth > 8) return;
  ++depth;
  RECT r = ClientRect();
  // With a client area of (0,0,200,100): a Top child of height 20 moves r.top to 20; a Left child
  // of width 50 gets 50x80 at (0,20); a Client child gets (50,20) at 150x80. Each Client child
  // gets the same remainder.
  for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    // A copy is walked, because SetBounds can change the child list.
    for (Control* c : std::vector<Control*>(controls_)) {
      if (c->GetAlign() != pass || !c->Visible()) continue;
      switch (pass) {
        case Align::Top:
          c->SetBounds(r.left, r.top, r.right - r.left, c->Height());
          r.top += c->Height();
          break;
        case Align::Bottom:
          c->SetBounds(r.left, r.bottom - c->Height(), r.right - r.left, c->Height());
          r.bottom -= c->Height();
          break;
        case Align::Left:
          c->SetBounds(r.left, r.top, c->Width(), r.bottom - r.top);
          r.left += c->Width();
          break;
        case Align::Right:
          c->SetBounds(r.right - c->Width(), r.top, c->Width(), r.bottom - r.top);
          r.right -= c->Width();
          break;
        case Align::Client:
          c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
          break;
        case Align::None:
          break;
      }
    }
  }
  --depth;
}

void WinControl::BoundsChanged() {
  // Only a child window is moved to the bounds; a top-level window is positioned on its own.
  if (hwnd_ && (::GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD)) {
    ::SetWindowPos(hwnd_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  AlignControls();
}

void WinControl::InvalidateArea(const RECT& area) {
  if (hwnd_) ::InvalidateRect(hwnd_, &area, FALSE);
}

void WinControl::Invalidate() {
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void WinControl::Update() {
  if (hwnd_) ::UpdateWindow(hwnd_);
}

void WinControl::SetTabStop(bool tabStop) {
  if (tabStop == tabStop_) return;
  tabStop_ = tabStop;
  if (hwnd_) {
    LONG style = ::GetWindowLongA(hwnd_, GWL_STYLE);
    style = tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    ::SetWindowLongA(hwnd_, GWL_STYLE, style);
  }
}

bool WinControl::CanFocus() const {
  // Focus is possible only inside a form, and only while this control and every ancestor are
  // visible and enabled.
  if (!ParentForm()) return false;
  for (const Control* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool WinControl::Focused() const { return hwnd_ && ::GetFocus() == hwnd_; }

// Handle makes the window first if it does not exist yet.
void WinControl::SetFocus() { ::SetFocus(Handle()); }

void WinControl::PaintWindow(HDC dc) {
  // The buffer is made on the first paint and kept for later ones.
  if (!buffer_) buffer_ = std::make_unique<PaintBuffer>();
  RECT client;
  ::GetClientRect(hwnd_, &client);
  buffer_->Paint(dc, client.right, client.bottom, [this](Bitmap& image) { ComposeImage(image); });
}

void WinControl::ComposeImage(Bitmap& image) {
  const RECT whole{0, 0, image.Width(), image.Height()};
  OwnedBrush background(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color_))));
  ::FillRect(image.DC(), &whole, background.Get());
  PaintGraphicChildren(image.DC());
}

void WinControl::PaintGraphicChildren(HDC dc) {
  for (Control* c : controls_) {
    if (c->IsWindowed() || !c->Visible()) continue;
    // Each child draws in its own coordinates: for a child at (10,5) sized 30x20, drawing at
    // (0,0)-(30,20) lands at (10,5)-(40,25) and is clipped there; restoring the DC gives the next
    // child a clean start.
    const int saved = ::SaveDC(dc);
    ::OffsetViewportOrgEx(dc, c->Left(), c->Top(), nullptr);
    ::IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
    c->PaintOn(dc);
    ::RestoreDC(dc, saved);
  }
}

bool WinControl::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "TabStop") {
    SetTabStop(value.AsBool());
    return true;
  }
  return Control::SetProperty(name, value);
}

void WinControl::AddDescribedChild(Component* child) {
  // A described child that is a control is placed in this control; any other component goes to the
  // base handling.
  if (auto* control = dynamic_cast<Control*>(child)) {
    control->SetParent(this);
    return;
  }
  Component::AddDescribedChild(child);
}

}  // namespace platform

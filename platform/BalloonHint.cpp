#include "platform/BalloonHint.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/GdiObject.h"
#include "platform/PaintDC.h"
#include "platform/TextWrap.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "platform/WinControl.h"

namespace platform {

namespace {

constexpr int kPadding = 8;
constexpr int kIconSize = 16;
constexpr int kGap = 6;
constexpr int kCloseSize = 14;
constexpr int kMaxTextWidth = 300;
constexpr int kCornerRound = 14;
constexpr int kStemWidth = 18;

Font HeaderFont() {
  Font font;
  font.SetStyle(fsBold);
  font.SetColor(clInfoText);
  return font;
}

Font TextFont() {
  Font font;
  font.SetColor(clInfoText);
  return font;
}

Form* FormOf(Control* anchor) {
  if (auto* form = dynamic_cast<Form*>(anchor)) return form;
  return anchor ? anchor->ParentForm() : nullptr;
}

bool OnScreen(Form* form) {
  return form && form->HandleAllocated() && ::IsWindowVisible(form->WindowHandle()) &&
         !::IsIconic(form->WindowHandle());
}

// A hidden or minimised form has no place on the screen to point at: the
// notice goes to the form's tray icon, or at least to the notification area.
POINT TrayPoint(Form* form) {
  RECT r = TrayIcon::NotificationArea();
  for (Component* c : form->Components()) {
    if (auto* tray = dynamic_cast<TrayIcon*>(c)) {
      r = tray->ScreenRect();
      break;
    }
  }
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT AnchorPoint(Control* anchor) {
  Form* form = FormOf(anchor);
  if (form && !OnScreen(form)) return TrayPoint(form);
  POINT p{0, 0};
  auto* windowed = dynamic_cast<WinControl*>(anchor);
  if (windowed && windowed->HandleAllocated()) {
    RECT r;
    ::GetClientRect(windowed->WindowHandle(), &r);
    p = POINT{(r.left + r.right) / 2, r.bottom};
    ::ClientToScreen(windowed->WindowHandle(), &p);
  } else if (anchor && anchor->Parent() && anchor->Parent()->HandleAllocated()) {
    p = POINT{anchor->Left() + anchor->Width() / 2, anchor->Top() + anchor->Height()};
    ::ClientToScreen(anchor->Parent()->WindowHandle(), &p);
  } else {
    ::GetCursorPos(&p);
  }
  return p;
}

}  // namespace

BalloonHint::BalloonHint(Component* owner) : Component(owner), timer_(std::make_unique<Timer>(nullptr)) {
  timer_->SetEnabled(false);
  timer_->OnTimer = [this](Component*) { CancelHint(); };
}

BalloonHint::~BalloonHint() { KeepOnTop(false); }

void BalloonHint::ActivateHint(Control* anchor, const std::string& text, const std::string& header,
                               unsigned visibleTimeMs) {
  CancelHint();
  // The notice is owned by its form: an owned window gets no task-bar
  // button, whatever a task bar makes of its styles.
  Form* form = FormOf(anchor);
  HWND owner = form && form->HandleAllocated() ? form->WindowHandle() : nullptr;
  if (!window_) {
    window_ = std::make_unique<UtilityWindow>(
        [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
          return HandleMessage(msg, wParam, lParam, result);
        },
        owner, WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  } else if (::GetWindow(window_->Handle(), GW_OWNER) != owner) {
    ::SetWindowLongPtrA(window_->Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  }
  text_ = text;
  header_ = header;
  tip_ = AnchorPoint(anchor);
  Layout();
  ::SetWindowPos(window_->Handle(), HWND_TOPMOST, windowRect_.left, windowRect_.top,
                 windowRect_.right - windowRect_.left, windowRect_.bottom - windowRect_.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(window_->Handle(), nullptr, FALSE);
  showing_ = true;
  KeepOnTop(true);
  if (visibleTimeMs > 0) {
    timer_->SetInterval(visibleTimeMs);
    timer_->SetEnabled(true);
  }
}

void BalloonHint::CancelHint() {
  timer_->SetEnabled(false);
  if (!showing_) return;
  showing_ = false;
  KeepOnTop(false);
  if (window_) ::ShowWindow(window_->Handle(), SW_HIDE);
}

BalloonHint* BalloonHint::keptOnTop_ = nullptr;
HHOOK BalloonHint::restackHook_ = nullptr;

// A window of this thread that is activated while a notice shows (the form,
// as a tray menu in front of it closes) can end up over the notice on the
// screen, topmost as the notice is and first in the z-order: so Wine's
// desktop with a task bar shows it. The notice is stacked again after each
// activation of another window of the thread.
void BalloonHint::KeepOnTop(bool keep) {
  if (keep) {
    keptOnTop_ = this;
    if (!restackHook_) restackHook_ = ::SetWindowsHookExA(WH_CALLWNDPROCRET, AfterActivation, nullptr, ::GetCurrentThreadId());
  } else if (keptOnTop_ == this) {
    keptOnTop_ = nullptr;
    if (restackHook_) ::UnhookWindowsHookEx(restackHook_);
    restackHook_ = nullptr;
  }
}

LRESULT CALLBACK BalloonHint::AfterActivation(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && keptOnTop_ && keptOnTop_->window_ && message->message == WM_ACTIVATE &&
      LOWORD(message->wParam) != WA_INACTIVE) {
    HWND notice = keptOnTop_->window_->Handle();
    if (message->hwnd != notice) {
      // First in the z-order already, the notice must move to be stacked again.
      ::SetWindowPos(notice, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
      ::SetWindowPos(notice, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  return ::CallNextHookEx(restackHook_, code, wParam, lParam);
}

RECT BalloonHint::CloseRect() const {
  if (!(options_ & boShowCloseBtn)) return RECT{0, 0, 0, 0};
  return RECT{body_.right - kPadding - kCloseSize, body_.top + kPadding - 2, body_.right - kPadding,
              body_.top + kPadding - 2 + kCloseSize};
}

void BalloonHint::Layout() {
  Bitmap scratch;
  scratch.SetSize(1, 1);
  Canvas& canvas = scratch.Canvas();
  canvas.Font().Assign(HeaderFont());
  RECT header{0, 0, 0, 0};
  canvas.DrawText(header_, header, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromPoint(tip_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const int workWidth = work.right - work.left;

  // However long the text, the balloon stays inside the work area.
  canvas.Font().Assign(TextFont());
  lines_ = WrapText(text_, std::min(kMaxTextWidth, workWidth - 2 * kPadding),
                    [&canvas](const std::string& piece) { return canvas.TextWidth(piece); });
  RECT text{0, 0, 0, 0};
  canvas.DrawText(lines_, text, DT_NOPREFIX | DT_CALCRECT);

  const int iconWidth = (options_ & boUseDefaultIcon) ? kIconSize + kGap : 0;
  const int closeWidth = (options_ & boShowCloseBtn) ? kGap + kCloseSize : 0;
  const int titleHeight = std::max({kIconSize, static_cast<int>(header.bottom), kCloseSize});
  const int width = std::min(
      std::max({iconWidth + static_cast<int>(header.right) + closeWidth, static_cast<int>(text.right), 120}) +
          2 * kPadding,
      workWidth);
  const int height = kPadding + titleHeight + kGap + static_cast<int>(text.bottom) + kPadding;

  // The stem never points off the work area (at a task bar, say): the
  // balloon stays whole on the screen.
  tip_.x = std::max(static_cast<LONG>(work.left), std::min(tip_.x, static_cast<LONG>(work.right) - 1));
  tip_.y = std::max(static_cast<LONG>(work.top), std::min(tip_.y, static_cast<LONG>(work.bottom) - 1));
  // Below the point with the stem up, unless that runs off the screen.
  stemUp_ = tip_.y + kStemHeight + height <= work.bottom;
  int left = tip_.x - kStemOffset;
  left = std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - width));
  const int top = stemUp_ ? tip_.y : tip_.y - kStemHeight - height;
  windowRect_ = RECT{left, top, left + width, top + height + kStemHeight};
  body_ = stemUp_ ? RECT{0, kStemHeight, width, kStemHeight + height} : RECT{0, 0, width, height};

  headerRect_ = RECT{body_.left + kPadding + iconWidth, body_.top + kPadding,
                     body_.right - kPadding - closeWidth, body_.top + kPadding + titleHeight};
  textRect_ = RECT{body_.left + kPadding, headerRect_.bottom + kGap, body_.left + kPadding + text.right,
                   headerRect_.bottom + kGap + text.bottom};

  // The stem leans from its base on the body to the tip, as the system's balloons do.
  const int tipX = tip_.x - left;
  const int baseX = std::max(kCornerRound / 2, std::min(tipX, width - kStemWidth - kCornerRound / 2));
  POINT stem[3];
  if (stemUp_) {
    stem[0] = POINT{tipX, 0};
    stem[1] = POINT{baseX, kStemHeight + 1};
    stem[2] = POINT{baseX + kStemWidth, kStemHeight + 1};
  } else {
    stem[0] = POINT{tipX, height + kStemHeight};
    stem[1] = POINT{baseX, height - 1};
    stem[2] = POINT{baseX + kStemWidth, height - 1};
  }
  OwnedRegion shape(::CreateRoundRectRgn(body_.left, body_.top, body_.right + 1, body_.bottom + 1, kCornerRound,
                                         kCornerRound));
  OwnedRegion stemShape(::CreatePolygonRgn(stem, 3, WINDING));
  ::CombineRgn(shape.Get(), shape.Get(), stemShape.Get(), RGN_OR);
  // The window keeps the region from here on.
  ::SetWindowRgn(window_->Handle(), shape.Release(), FALSE);
}

void BalloonHint::Compose(Bitmap& image) {
  Canvas& canvas = image.Canvas();
  canvas.Brush().SetColor(clInfoBk);
  canvas.FillRect(RECT{0, 0, image.Width(), image.Height()});

  OwnedRegion outline(::CreateRectRgn(0, 0, 0, 0));
  if (::GetWindowRgn(window_->Handle(), outline.Get()) != ERROR) {
    OwnedBrush frame(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(clInfoText))));
    ::FrameRgn(canvas.Handle(), outline.Get(), frame.Get(), 1, 1);
  }
  if (options_ & boUseDefaultIcon) {
    // A shared system icon: not ours to destroy.
    auto icon = static_cast<HICON>(::LoadImageA(nullptr, MAKEINTRESOURCEA(32516) /* IDI_INFORMATION */, IMAGE_ICON,
                                                kIconSize, kIconSize, LR_SHARED));
    if (icon) {
      ::DrawIconEx(canvas.Handle(), body_.left + kPadding, headerRect_.top + (headerRect_.bottom - headerRect_.top - kIconSize) / 2,
                   icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    }
  }
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().Assign(HeaderFont());
  RECT header = headerRect_;
  canvas.DrawText(header_, header, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  canvas.Font().Assign(TextFont());
  RECT text = textRect_;
  canvas.DrawText(lines_, text, DT_NOPREFIX);
  if (options_ & boShowCloseBtn) {
    const RECT close = CloseRect();
    canvas.Pen().SetColor(clGray);
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(close);
    canvas.Pen().SetColor(clInfoText);
    for (int thick = 0; thick < 2; ++thick) {
      canvas.MoveTo(close.left + 3 + thick, close.top + 3);
      canvas.LineTo(close.right - 3 + thick, close.bottom - 3);
      canvas.MoveTo(close.right - 4 + thick, close.top + 3);
      canvas.LineTo(close.left + 2 + thick, close.bottom - 3);
    }
  }
}

void BalloonHint::Paint(HDC dc) {
  buffer_.Paint(dc, windowRect_.right - windowRect_.left, windowRect_.bottom - windowRect_.top,
                [this](Bitmap& image) { Compose(image); });
}

bool BalloonHint::HandleMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_PAINT: {
      PaintDC dc(window_->Handle());
      Paint(dc.Get());
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      result = 0;
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_MOUSEACTIVATE:
      result = MA_NOACTIVATE;
      return true;
    case WM_LBUTTONUP:
      // A click on the close button, or anywhere on the balloon, closes it.
      CancelHint();
      result = 0;
      return true;
    default:
      return false;
  }
}

bool BalloonHint::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Options") {
    unsigned options = 0;
    if (value.Contains("boUseDefaultIcon")) options |= boUseDefaultIcon;
    if (value.Contains("boShowCloseBtn")) options |= boShowCloseBtn;
    SetOptions(options);
  } else {
    return Component::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

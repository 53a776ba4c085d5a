/*
 * Scrolls children by moving them rather than the window. position_ is the number of pixels
 * scrolled. The ClientRect override gives aligned children a tall rectangle that starts at
 * -position_, so the base alignment places them already shifted. Children with Align::None are
 * moved by hand by the same difference whenever the position changes. Every change of position or
 * layout ends in AlignControls, which calls UpdateScrollBar to keep the scroll bar and position_
 * within the content.
 */
#include "platform/ScrollBox.h"

#include <windowsx.h>

#include <algorithm>

namespace platform {

ScrollBox::ScrollBox(Component* owner) : WinControl(owner) {
  // Starts out with a default size and the parent's colour.
  parentColor_ = true;
  width_ = 185;
  height_ = 41;
}

void ScrollBox::FillCreateParams(CreateParams& params) {
  WinControl::FillCreateParams(params);
  params.className = "ZaltScrollBox";
}

int ScrollBox::VisibleHeight() const { return WinControl::ClientRect().bottom; }

int ScrollBox::ContentHeight() const {
  int stacked = 0;
  int loose = 0;
  for (const Control* c : Controls()) {
    if (!c->Visible()) continue;
    // Children stacked at the top or bottom add up their heights. Other alignments, except None,
    // are left out of the content height.
    if (c->GetAlign() == Align::Top || c->GetAlign() == Align::Bottom) {
      stacked += c->Height();
    } else if (c->GetAlign() == Align::None) {
      // Adding position_ gives the child's unscrolled bottom. Example: position 30, Top -10,
      // Height 50 gives 70.
      loose = std::max(loose, c->Top() + position_ + c->Height());
    }
  }
  return std::max(stacked, loose);
}

int ScrollBox::MaxPosition() const { return std::max(0, ContentHeight() - VisibleHeight()); }

RECT ScrollBox::ClientRect() const {
  // Children are aligned in the whole scrolled area, shifted up by the position.
  RECT r = WinControl::ClientRect();
  r.top = -position_;
  r.bottom = r.top + std::max(VisibleHeight(), ContentHeight());
  return r;
}

void ScrollBox::AlignControls() {
  // Moving a child asks for an alignment again, and the scroll bar coming or
  // going changes the width: one more pass settles both.
  if (aligning_) {
    realign_ = true;
    return;
  }
  aligning_ = true;
  for (int pass = 0; pass < 4; ++pass) {
    realign_ = false;
    WinControl::AlignControls();
    UpdateScrollBar();
    if (!realign_) break;
  }
  aligning_ = false;
}

void ScrollBox::UpdateScrollBar() {
  const int max = MaxPosition();
  // The content shrank below the scrolled offset. The position is clamped, and loose children move
  // back down by the same amount.
  if (position_ > max) {
    const int shift = position_ - max;
    position_ = max;
    for (Control* c : Controls()) {
      if (c->GetAlign() == Align::None) c->SetTop(c->Top() + shift);
    }
    realign_ = true;
  }
  if (!HandleAllocated()) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range is inclusive, so content of 300 pixels is 0..299; with a page of the visible height
  // the thumb reaches MaxPosition.
  info.nMax = std::max(0, ContentHeight() - 1);
  info.nPage = static_cast<UINT>(VisibleHeight());
  info.nPos = position_;
  ::SetScrollInfo(WindowHandle(), SB_VERT, &info, TRUE);
}

void ScrollBox::SetScrollPosition(int position) {
  position = std::max(0, std::min(position, MaxPosition()));
  if (position == position_) return;
  const int shift = position - position_;
  position_ = position;
  for (Control* c : Controls()) {
    if (c->GetAlign() == Align::None) c->SetTop(c->Top() - shift);
  }
  AlignControls();
  Invalidate();
}

void ScrollBox::Scroll(int code) {
  // A page leaves one increment of overlap, but is never less than one increment. Example: visible
  // 100 and increment 8 give 92.
  const int page = std::max(increment_, VisibleHeight() - increment_);
  switch (code) {
    case SB_LINEUP:
      SetScrollPosition(position_ - increment_);
      break;
    case SB_LINEDOWN:
      SetScrollPosition(position_ + increment_);
      break;
    case SB_PAGEUP:
      SetScrollPosition(position_ - page);
      break;
    case SB_PAGEDOWN:
      SetScrollPosition(position_ + page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit track position; the message carries only 16 bits of it.
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      if (::GetScrollInfo(WindowHandle(), SB_VERT, &info)) SetScrollPosition(info.nTrackPos);
      break;
    }
    case SB_TOP:
      SetScrollPosition(0);
      break;
    case SB_BOTTOM:
      SetScrollPosition(MaxPosition());
      break;
    default:
      break;
  }
}

LRESULT ScrollBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_VSCROLL:
      // lParam is zero for the window's own scroll bar; messages from a scroll bar control go to
      // the base class.
      if (lParam == 0) {
        Scroll(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_MOUSEWHEEL: {
      if (MaxPosition() == 0) break;  // nothing to scroll: the parent may want it
      // Partial notches are kept. Two deltas of 60 make one notch, and because the division
      // truncates toward zero, -60 alone moves nothing.
      wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = wheelRest_ / WHEEL_DELTA;
      wheelRest_ -= notches * WHEEL_DELTA;
      // Three lines are used if the system setting cannot be read.
      UINT lines = 3;
      ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      const int step = lines == WHEEL_PAGESCROLL ? VisibleHeight() : static_cast<int>(lines) * increment_;
      // A wheel turned toward the user gives negative notches, which increases the position and
      // scrolls down.
      SetScrollPosition(position_ - notches * step);
      return 0;
    }
    default:
      break;
  }
  return WinControl::WndProc(msg, wParam, lParam);
}

bool ScrollBox::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "VertScrollBar.Increment") {
    SetIncrement(value.AsInt());
  } else {
    return WinControl::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

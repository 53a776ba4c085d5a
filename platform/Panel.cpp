/*
 * Draws a panel off screen in this order: the colour fill, an optional bevel, the caption on one
 * line centred vertically inside the client rectangle, and then the children that have no window.
 * A bevel shrinks the client rectangle, so a bevel change also lays out the children again.
 * Alignment, text, font and enabled changes only repaint. Form descriptions set BevelOuter and
 * Alignment by identifier, and every other name goes to WinControl.
 */
#include "platform/Panel.h"

#include "platform/Bitmap.h"
#include "platform/GdiObject.h"

namespace platform {

namespace {

// Any other name, bvRaised among them, gives Raised, which is also the panel's default.
Bevel BevelFromName(const std::string& name) {
  if (name == "bvNone") return Bevel::None;
  if (name == "bvLowered") return Bevel::Lowered;
  return Bevel::Raised;
}

}  // namespace

Panel::Panel(Component* owner) : WinControl(owner) {
  width_ = 185;
  height_ = 41;
}

void Panel::SetBevelOuter(Bevel bevel) {
  if (bevel == bevelOuter_) return;
  bevelOuter_ = bevel;
  // The bevel decides ClientRect, so aligned children are placed again before the repaint.
  AlignControls();
  Invalidate();
}

void Panel::SetAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

RECT Panel::ClientRect() const {
  RECT r = WinControl::ClientRect();
  // Each side loses one pixel, the width of the single edge drawn in ComposeImage. This keeps
  // aligned children and the caption off the bevel.
  if (bevelOuter_ != Bevel::None) ::InflateRect(&r, -1, -1);
  return r;
}

void Panel::ComposeImage(Bitmap& image) {
  const RECT whole{0, 0, image.Width(), image.Height()};
  HDC buffer = image.DC();
  {
    OwnedBrush background(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color_))));
    ::FillRect(buffer, &whole, background.Get());
  }
  if (bevelOuter_ != Bevel::None) {
    RECT edge = whole;
    ::DrawEdge(buffer, &edge, bevelOuter_ == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
  }
  if (!caption_.empty()) {
    RECT text = ClientRect();
    const UINT across = alignment_ == Alignment::LeftJustify    ? DT_LEFT
                        : alignment_ == Alignment::RightJustify ? DT_RIGHT
                                                                : DT_CENTER;
    // SaveDC and RestoreDC put back the background mode and text colour, so the children are drawn
    // on the DC as it was before the caption.
    const int saved = ::SaveDC(buffer);
    {
      SelectGuard selectFont(buffer, font_.Handle());
      ::SetBkMode(buffer, TRANSPARENT);
      ::SetTextColor(buffer, static_cast<COLORREF>(ColorToRGB(enabled_ ? font_.Color() : clGrayText)));
      ::DrawTextA(buffer, caption_.c_str(), static_cast<int>(caption_.size()), &text,
                  across | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
    }
    ::RestoreDC(buffer, saved);
  }
  PaintGraphicChildren(buffer);
}

LRESULT Panel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = WinControl::WndProc(msg, wParam, lParam);
  // The base class handles the notice first. The panel then repaints, because the caption, the
  // font and the grey text of a disabled panel are drawn in ComposeImage.
  if (msg == CM_TEXTCHANGED || msg == CM_FONTCHANGED || msg == CM_ENABLEDCHANGED) Invalidate();
  return result;
}

bool Panel::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "BevelOuter") {
    SetBevelOuter(BevelFromName(value.AsIdentifier()));
  } else if (name == "Alignment") {
    SetAlignment(AlignmentFromName(value.AsIdentifier()));
  } else {
    return WinControl::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

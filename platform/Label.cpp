/*
 * Draws a caption on the parent's surface and, with AutoSize, keeps the label fitted to it.
 * TextFormat turns the settings into DrawText flags shared by TextSize for measuring and PaintOn
 * for drawing. AdjustSize measures and calls SetBounds. It runs when the text, font, wrapping,
 * prefix handling or AutoSize change, and once after loading.
 */
#include "platform/Label.h"

#include "platform/Form.h"
#include "platform/GdiObject.h"

namespace platform {

Label::Label(Component* owner) : Control(owner) {
  parentColor_ = true;
  width_ = 65;
  height_ = 13;
}

void Label::SetAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void Label::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

void Label::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  // Turning AutoSize off keeps the current size; turning it on fits the label at once.
  AdjustSize();
}

void Label::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  AdjustSize();
  Invalidate();
}

void Label::SetShowAccelChar(bool show) {
  if (show == showAccelChar_) return;
  showAccelChar_ = show;
  AdjustSize();
  Invalidate();
}

void Label::SetEllipsisPosition(platform::EllipsisPosition position) {
  if (position == ellipsis_) return;
  ellipsis_ = position;
  // Only a repaint is needed: TextSize drops the ellipsis flags, so the measured size never
  // depends on them.
  Invalidate();
}

void Label::BoundsChanged() {
  // Its tooltip covers the label where it is now.
  if (!hint_.empty()) {
    if (Form* form = ParentForm()) form->HintChanged(this);
  }
}

UINT Label::TextFormat() const {
  UINT format = DT_EXPANDTABS;
  if (wordWrap_) format |= DT_WORDBREAK;
  if (!showAccelChar_) format |= DT_NOPREFIX;
  // Ellipses apply only when not wrapping, and they force the text onto one line.
  if (!wordWrap_ && ellipsis_ != platform::EllipsisPosition::None) {
    format |= DT_SINGLELINE | (ellipsis_ == platform::EllipsisPosition::End    ? DT_END_ELLIPSIS
                               : ellipsis_ == platform::EllipsisPosition::Word ? DT_WORD_ELLIPSIS
                                                                               : DT_PATH_ELLIPSIS);
  }
  switch (alignment_) {
    case Alignment::LeftJustify:
      format |= DT_LEFT;
      break;
    case Alignment::RightJustify:
      format |= DT_RIGHT;
      break;
    case Alignment::Center:
      format |= DT_CENTER;
      break;
  }
  return format;
}

SIZE Label::TextSize() const {
  OwnedDC dc(::CreateCompatibleDC(nullptr));
  SelectGuard selectFont(dc.Get(), font_.Handle());
  // An empty caption still takes one line, so the label can be found and clicked.
  const std::string text = caption_.empty() ? std::string(" ") : caption_;
  // A wrapped label measures within its current width, so only its height follows. An unwrapped
  // one starts at zero width, and DT_CALCRECT widens the rectangle to the longest line.
  RECT r{0, 0, wordWrap_ ? width_ : 0, 0};
  const UINT whole = TextFormat() & ~static_cast<UINT>(DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
  ::DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &r, whole | DT_CALCRECT);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void Label::AdjustSize() {
  if (!autoSize_) return;
  const SIZE size = TextSize();
  const int width = wordWrap_ ? width_ : size.cx;
  // At left 100 and width 65, text 80 wide gives left 100 + 65 - 80 = 85, so the right edge stays
  // at 165.
  const int left = alignment_ == Alignment::RightJustify ? left_ + width_ - width : left_;
  SetBounds(left, top_, width, size.cy);
}

void Label::PaintOn(HDC dc) {
  // Restoring the saved state gives the DC back its font, background mode and text colour.
  const int saved = ::SaveDC(dc);
  RECT r{0, 0, width_, height_};
  if (!transparent_) {
    OwnedBrush background(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color_))));
    ::FillRect(dc, &r, background.Get());
  }
  {
    SelectGuard selectFont(dc, font_.Handle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(enabled_ ? font_.Color() : clGrayText)));
    ::DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r, TextFormat());
  }
  ::RestoreDC(dc, saved);
}

LRESULT Label::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The size follows the new text or font before Control handles the message.
  if (msg == CM_TEXTCHANGED || msg == CM_FONTCHANGED) AdjustSize();
  return Control::WndProc(msg, wParam, lParam);
}

void Label::Loaded() {
  Control::Loaded();
  // Fitting once more after loading makes the size agree with every property set while loading.
  AdjustSize();
}

bool Label::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Alignment") {
    SetAlignment(AlignmentFromName(value.AsIdentifier()));
  } else if (name == "Transparent") {
    SetTransparent(value.AsBool());
  } else if (name == "AutoSize") {
    SetAutoSize(value.AsBool());
  } else if (name == "WordWrap") {
    SetWordWrap(value.AsBool());
  } else if (name == "ShowAccelChar") {
    SetShowAccelChar(value.AsBool());
  } else if (name == "EllipsisPosition") {
    const std::string& position = value.AsIdentifier();
    // An unknown identifier means no ellipsis.
    SetEllipsisPosition(position == "epEndEllipsis"    ? platform::EllipsisPosition::End
                        : position == "epWordEllipsis" ? platform::EllipsisPosition::Word
                        : position == "epPathEllipsis" ? platform::EllipsisPosition::Path
                                                       : platform::EllipsisPosition::None);
  } else {
    return Control::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

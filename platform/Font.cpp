/*
 * Keeps a font's description and builds its GDI font only on demand. Each setter ignores a value
 * equal to the current one. Otherwise Changed drops the cached HFONT when the shape changes, and
 * then fires OnChange. Colour is not part of the LOGFONT, so a colour change keeps the handle.
 * Copy construction copies the fields without firing, and the new font starts with no OnChange
 * listener. Assignment keeps the target's listener and fires it only when some field differs.
 */
#include "platform/Font.h"

#include <cstring>

namespace platform {

namespace {
constexpr int kPixelsPerInch = 96;
}

// Pixels to points, rounded by MulDiv: height -11 gives -MulDiv(-11, 72, 96) = 8.
int Font::Size() const { return -::MulDiv(height_, 72, kPixelsPerInch); }

void Font::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed(true);
}

void Font::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed(true);
}

// Points to a negative pixel height: 8 pt gives -MulDiv(8, 96, 72) = -11, since 10.67 rounds to
// 11.
void Font::SetSize(int points) { SetHeight(-::MulDiv(points, kPixelsPerInch, 72)); }

void Font::SetStyle(unsigned style) {
  if (style == style_) return;
  style_ = style;
  Changed(true);
}

void Font::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed(false);
}

void Font::SetQuality(BYTE quality) {
  if (quality == quality_) return;
  quality_ = quality;
  Changed(true);
}

void Font::CopyFrom(const Font& other) {
  name_ = other.name_;
  height_ = other.height_;
  style_ = other.style_;
  color_ = other.color_;
  quality_ = other.quality_;
  // Dropping the handle makes the next Handle() call build a font of its own rather than share the
  // other's.
  handle_.Reset();
}

void Font::Assign(const Font& other) {
  if (this == &other) return;
  // An equal font keeps its GDI font: windows may hold that handle.
  if (name_ == other.name_ && height_ == other.height_ && style_ == other.style_ && color_ == other.color_ &&
      quality_ == other.quality_) {
    return;
  }
  CopyFrom(other);
  if (OnChange) OnChange();
}

void Font::Changed(bool shape) {
  if (shape) handle_.Reset();
  if (OnChange) OnChange();
}

LOGFONTA Font::LogFont() const {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height_;
  lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
  lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = quality_;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  // The earlier memset leaves the last byte zero, so a name longer than LF_FACESIZE - 1 is cut but
  // stays terminated.
  std::strncpy(lf.lfFaceName, name_.c_str(), LF_FACESIZE - 1);
  return lf;
}

HFONT Font::Handle() const {
  // Built on the first request after a shape change; the handle is mutable so that const callers
  // can fill the cache.
  if (!handle_) {
    const LOGFONTA lf = LogFont();
    handle_.Reset(::CreateFontIndirectA(&lf));
  }
  return handle_.Get();
}

}  // namespace platform

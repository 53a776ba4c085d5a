#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/GdiObject.h"

namespace platform {

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font description with a lazily made GDI font. Height is in pixels and,
// as in a LOGFONT, negative for the character height (8 pt at 96 dpi is -11).
class Font {
 public:
  Font() = default;
  Font(const Font& other) { CopyFrom(other); }
  Font& operator=(const Font& other) {
    Assign(other);
    return *this;
  }

  const std::string& Name() const { return name_; }
  int Height() const { return height_; }
  int Size() const;
  unsigned Style() const { return style_; }
  TColor Color() const { return color_; }
  // The LOGFONT quality byte (DEFAULT_QUALITY, ANTIALIASED_QUALITY, ...).
  BYTE Quality() const { return quality_; }

  void SetName(const std::string& name);
  void SetHeight(int height);
  void SetSize(int points);
  void SetStyle(unsigned style);
  void SetColor(TColor color);
  void SetQuality(BYTE quality);
  void Assign(const Font& other);

  LOGFONTA LogFont() const;
  HFONT Handle() const;

  // Fired after any change, so a control can repaint or re-push its font.
  std::function<void()> OnChange;

 private:
  void CopyFrom(const Font& other);
  void Changed(bool shape);

  std::string name_ = "Tahoma";
  int height_ = -11;
  unsigned style_ = 0;
  TColor color_ = clWindowText;
  BYTE quality_ = DEFAULT_QUALITY;
  mutable OwnedFont handle_;
};

}  // namespace platform

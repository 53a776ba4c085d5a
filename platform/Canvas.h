#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GdiObject.h"

namespace platform {

class Bitmap;

enum PenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum BrushStyle { bsSolid, bsClear };

// How a canvas draws lines. Only a description: the canvas makes the GDI pen
// the next time it draws with it.
class Pen {
 public:
  TColor Color() const { return color_; }
  PenStyle Style() const { return style_; }
  int Width() const { return width_; }
  void SetColor(TColor color) { color_ = color; }
  void SetStyle(PenStyle style) { style_ = style; }
  void SetWidth(int width) { width_ = width < 1 ? 1 : width; }

  bool operator==(const Pen& other) const {
    return color_ == other.color_ && style_ == other.style_ && width_ == other.width_;
  }
  bool operator!=(const Pen& other) const { return !(*this == other); }

 private:
  TColor color_ = clBlack;
  PenStyle style_ = psSolid;
  int width_ = 1;
};

// How a canvas fills areas and text backgrounds; bsClear leaves them alone.
class Brush {
 public:
  TColor Color() const { return color_; }
  BrushStyle Style() const { return style_; }
  void SetColor(TColor color) { color_ = color; }
  void SetStyle(BrushStyle style) { style_ = style; }

  bool operator==(const Brush& other) const { return color_ == other.color_ && style_ == other.style_; }
  bool operator!=(const Brush& other) const { return !(*this == other); }

 private:
  TColor color_ = clWhite;
  BrushStyle style_ = bsSolid;
};

// Drawing on a device context it does not own. Pen, brush and font are made
// and selected when a drawing operation first needs them and again only after
// they change; the DC gets its own objects and text settings back when the
// canvas goes.
class Canvas {
 public:
  explicit Canvas(HDC dc);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Handle() const { return dc_; }
  platform::Pen& Pen() { return pen_; }
  platform::Brush& Brush() { return brush_; }
  platform::Font& Font() { return font_; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  POINT PenPos() const;
  // Outlined with the pen and filled with the brush; as in GDI, the right
  // and bottom edges lie one pixel inside `right` and `bottom`.
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
  void FillRect(const RECT& rect);

  // Text is drawn in the font's colour; with a solid brush its cells are
  // filled with the brush colour, with bsClear they are left as they are.
  void TextOut(int x, int y, const std::string& text);
  SIZE TextExtent(const std::string& text);
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  int DrawText(const std::string& text, RECT& rect, UINT format);

  // Copies the bitmap with its top-left corner at (x, y); a transparent
  // bitmap leaves out its pixels of the transparent colour.
  void Draw(int x, int y, const Bitmap& bitmap);

  // The RGB colour at (x, y); -1 outside the surface.
  TColor Pixel(int x, int y) const;

 private:
  void RequirePen();
  void RequireBrush();
  void RequireFont();
  void RequireTextSettings();
  void Select(std::optional<SelectGuard>& guard, HGDIOBJ object);

  HDC dc_;
  platform::Pen pen_;
  platform::Brush brush_;
  platform::Font font_;

  // The objects must outlive their selection: the guards below are
  // destroyed first and hand the DC its own objects back.
  OwnedPen penObject_;
  OwnedBrush brushObject_;
  OwnedFont fontObject_;
  std::optional<platform::Pen> selectedPen_;
  std::optional<platform::Brush> selectedBrush_;
  std::optional<LOGFONTA> selectedFont_;
  std::optional<SelectGuard> penGuard_;
  std::optional<SelectGuard> brushGuard_;
  std::optional<SelectGuard> fontGuard_;

  bool textSettingsSaved_ = false;
  COLORREF savedTextColor_ = 0;
  COLORREF savedBkColor_ = 0;
  int savedBkMode_ = 0;
};

}  // namespace platform

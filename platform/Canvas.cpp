/*
 * Draws on a DC it does not own. Pen, brush and font are plain descriptions; before each drawing
 * call a Require step compares the description with the one last selected, and it makes and
 * selects a new GDI object only when they differ. The first selection of each kind goes through a
 * guard that remembers the DC's original object; later ones only swap objects. Text colour,
 * background colour and mode are saved the first time text is drawn and restored when the canvas
 * goes.
 */
#include "platform/Canvas.h"

#include <cstring>

#include "platform/Bitmap.h"
#include "platform/PlatformError.h"

namespace platform {

namespace {

// Indexed by PenStyle, so the order must follow the enum. psClear is handled before any lookup.
constexpr int kGdiPenStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};

[[noreturn]] void OutOfResources() { throw PlatformError("Out of system resources"); }

}  // namespace

Canvas::Canvas(HDC dc) : dc_(dc) {}

Canvas::~Canvas() {
  // Only a canvas that has drawn text touched these settings, so only that one puts them back.
  if (textSettingsSaved_) {
    ::SetTextColor(dc_, savedTextColor_);
    ::SetBkColor(dc_, savedBkColor_);
    ::SetBkMode(dc_, savedBkMode_);
  }
}

// The guard made on first selection still holds the DC's original object, so later swaps need only
// SelectObject.
void Canvas::Select(std::optional<SelectGuard>& guard, HGDIOBJ object) {
  if (guard) {
    ::SelectObject(dc_, object);
  } else {
    guard.emplace(dc_, object);
  }
}

// Skipped while the selected pen equals the current description, so repeated lines reuse one GDI
// pen.
void Canvas::RequirePen() {
  if (selectedPen_ && *selectedPen_ == pen_) return;
  OwnedPen made;
  HGDIOBJ object;
  if (pen_.Style() == psClear) {
    object = ::GetStockObject(NULL_PEN);
  } else {
    made.Reset(::CreatePen(kGdiPenStyles[pen_.Style()], pen_.Width(), static_cast<COLORREF>(ColorToRGB(pen_.Color()))));
    if (!made) OutOfResources();
    object = made.Get();
  }
  Select(penGuard_, object);
  // The new pen is selected before this move destroys the previous one, so the DC never holds a
  // deleted pen.
  penObject_ = std::move(made);
  selectedPen_ = pen_;
}

void Canvas::RequireBrush() {
  if (selectedBrush_ && *selectedBrush_ == brush_) return;
  OwnedBrush made;
  HGDIOBJ object;
  if (brush_.Style() == bsClear) {
    object = ::GetStockObject(NULL_BRUSH);
  } else {
    made.Reset(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(brush_.Color()))));
    if (!made) OutOfResources();
    object = made.Get();
  }
  Select(brushGuard_, object);
  brushObject_ = std::move(made);
  selectedBrush_ = brush_;
}

void Canvas::RequireFont() {
  const LOGFONTA wanted = font_.LogFont();
  // The whole LOGFONTA is compared byte for byte, so any change to the font description makes a
  // new font.
  if (selectedFont_ && std::memcmp(&*selectedFont_, &wanted, sizeof wanted) == 0) return;
  OwnedFont made(::CreateFontIndirectA(&wanted));
  if (!made) OutOfResources();
  Select(fontGuard_, made.Get());
  fontObject_ = std::move(made);
  selectedFont_ = wanted;
}

void Canvas::RequireTextSettings() {
  // Saved once only, so the destructor restores the state from before the canvas, not some state
  // in between.
  if (!textSettingsSaved_) {
    savedTextColor_ = ::GetTextColor(dc_);
    savedBkColor_ = ::GetBkColor(dc_);
    savedBkMode_ = ::GetBkMode(dc_);
    textSettingsSaved_ = true;
  }
  RequireFont();
  ::SetTextColor(dc_, static_cast<COLORREF>(ColorToRGB(font_.Color())));
  if (brush_.Style() == bsClear) {
    ::SetBkMode(dc_, TRANSPARENT);
  } else {
    ::SetBkMode(dc_, OPAQUE);
    ::SetBkColor(dc_, static_cast<COLORREF>(ColorToRGB(brush_.Color())));
  }
}

void Canvas::MoveTo(int x, int y) { ::MoveToEx(dc_, x, y, nullptr); }

void Canvas::LineTo(int x, int y) {
  RequirePen();
  ::LineTo(dc_, x, y);
}

POINT Canvas::PenPos() const {
  POINT position{0, 0};
  ::GetCurrentPositionEx(dc_, &position);
  return position;
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  RequirePen();
  RequireBrush();
  ::Rectangle(dc_, left, top, right, bottom);
}

void Canvas::FillRect(const RECT& rect) {
  // A clear brush is the stock NULL_BRUSH and leaves brushObject_ empty, so there is nothing to
  // fill with.
  if (brush_.Style() == bsClear) return;
  RequireBrush();
  ::FillRect(dc_, &rect, static_cast<HBRUSH>(brushObject_.Get()));
}

void Canvas::TextOut(int x, int y, const std::string& text) {
  RequireTextSettings();
  ::TextOutA(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

SIZE Canvas::TextExtent(const std::string& text) {
  RequireFont();
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

int Canvas::DrawText(const std::string& text, RECT& rect, UINT format) {
  RequireTextSettings();
  return ::DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
  if (bitmap.Empty()) return;
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  if (bitmap.Transparent()) {
    // Calling bitmap.DC() can create the bitmap's memory DC on first draw.
    const COLORREF key = static_cast<COLORREF>(ColorToRGB(bitmap.EffectiveTransparentColor()));
    ::TransparentBlt(dc_, x, y, width, height, bitmap.DC(), 0, 0, width, height, key);
  } else {
    ::BitBlt(dc_, x, y, width, height, bitmap.DC(), 0, 0, SRCCOPY);
  }
}

// GetPixel's COLORREF has the same $00BBGGRR layout as TColor, so a cast is enough.
TColor Canvas::Pixel(int x, int y) const { return static_cast<TColor>(::GetPixel(dc_, x, y)); }

}  // namespace platform

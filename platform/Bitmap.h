#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/GdiObject.h"

namespace platform {

// An off-screen picture: a 32-bit top-down DIB section, so its pixels can be
// read back, with a canvas of its own. Resizing keeps what fits of the old
// picture; new pixels are black. Also a glyph: drawn with Transparent set,
// its pixels of TransparentColor are left out.
class Bitmap {
 public:
  Bitmap();
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);
  // Starts over as a new bitmap of that size: every pixel black, a new
  // canvas, and its DC as a new one is (stock pen, brush and font, default
  // text colours, modes and origins, no clipping). The picture's memory and
  // the DC are kept while the size stays.
  void Renew(int width, int height);
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  platform::Canvas& Canvas();

  // Copies size, pixels and transparency of another bitmap.
  void Assign(const Bitmap& source);
  // Loads a BMP resource (RT_BITMAP) or a .bmp file; a failure raises
  // PlatformError and leaves the bitmap as it was.
  void LoadFromResource(HINSTANCE instance, const std::string& name);
  void LoadFromFile(const std::string& path);

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }
  // clDefault (the default) stands for the colour of the bottom-left pixel.
  TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(TColor color) { transparentColor_ = color; }
  TColor EffectiveTransparentColor() const;

  HBITMAP Handle() const { return dib_.Get(); }
  // A memory DC with the picture selected, for copying from it.
  HDC DC() const;
  // The pixel at (x, y) as $00BBGGRR; -1 outside the picture.
  TColor PixelAt(int x, int y) const;

 private:
  void CopyFrom(HDC source, int width, int height);
  void AdoptLoaded(HBITMAP loaded);

  int width_ = 0;
  int height_ = 0;
  bool transparent_ = false;
  TColor transparentColor_ = clDefault;

  // Destroyed bottom up: the canvas gives the DC its objects back, the DC
  // lets go of the picture, the DC goes, the picture goes.
  OwnedBitmap dib_;
  std::uint32_t* bits_ = nullptr;
  mutable OwnedDC dc_;
  mutable std::unique_ptr<SelectGuard> dibSelection_;
  std::unique_ptr<platform::Canvas> canvas_;
};

}  // namespace platform

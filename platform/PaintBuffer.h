#pragma once

#include <windows.h>

#include <functional>

#include "platform/Bitmap.h"

namespace platform {

// The layer's one double buffer: a window's whole picture is composed off
// screen, then copied to the window in one operation, so nothing half-drawn
// ever shows; a picture whose composing raises an error is not shown at all.
// The bitmap's memory is kept between paints (under Wine, touching freshly
// allocated pages costs more than all the drawing of a paint), nothing else:
// every paint composes on what is as good as a new bitmap, so none inherits
// the pixels, pen, brush, font or text settings an earlier paint left.
class PaintBuffer {
 public:
  // `compose` draws all of a picture of width x height onto a black bitmap
  // of that size with a canvas in its first state (Bitmap::Renew).
  void Paint(HDC target, int width, int height, const std::function<void(Bitmap& image)>& compose);

 private:
  Bitmap image_;
};

}  // namespace platform

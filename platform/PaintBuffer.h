#pragma once

#include <windows.h>

#include <functional>

#include "platform/Bitmap.h"

namespace platform {

// The layer's one double buffer: a window's whole picture is composed off
// screen, then copied to the window in one operation, so nothing half-drawn
// ever shows; a picture whose composing raises an error is not shown at all.
// The bitmap is kept between paints: under Wine, touching freshly allocated
// pages costs more than all the drawing of a paint.
class PaintBuffer {
 public:
  // `compose` sizes the bitmap to the picture and draws all of it.
  void Paint(HDC target, const std::function<void(Bitmap& image)>& compose);

 private:
  Bitmap image_;
};

}  // namespace platform

/*
 * Renews the kept bitmap at the target's size, lets the caller compose onto it, then copies it to
 * the target with one BitBlt.
 */
#include "platform/PaintBuffer.h"

namespace platform {

void PaintBuffer::Paint(HDC target, int width, int height, const std::function<void(Bitmap& image)>& compose) {
  image_.Renew(width, height);
  if (image_.Empty()) return;
  compose(image_);
  ::BitBlt(target, 0, 0, width, height, image_.DC(), 0, 0, SRCCOPY);
}

}  // namespace platform

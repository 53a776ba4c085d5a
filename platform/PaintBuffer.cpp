#include "platform/PaintBuffer.h"

namespace platform {

void PaintBuffer::Paint(HDC target, const std::function<void(Bitmap& image)>& compose) {
  compose(image_);
  if (!image_.Empty()) ::BitBlt(target, 0, 0, image_.Width(), image_.Height(), image_.DC(), 0, 0, SRCCOPY);
}

}  // namespace platform

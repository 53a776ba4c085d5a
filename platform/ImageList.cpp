/*
 * Keeps a system image list of equal-size pictures, built lazily. Handle, Count and AddStrip go
 * through EnsureList, which creates the list on first need and appends the BitmapResource strip
 * once. Changing width, height or resource destroys the list, so the next use rebuilds it with the
 * new settings.
 */
#include "platform/ImageList.h"

#include "platform/Bitmap.h"
#include "platform/GdiObject.h"
#include "platform/PlatformError.h"

namespace platform {

ImageList::ImageList(Component* owner) : Component(owner) {}

ImageList::~ImageList() { Clear(); }

void ImageList::Clear() {
  if (list_) ::ImageList_Destroy(list_);
  list_ = nullptr;
  // Forgetting that the strip was loaded makes a rebuilt list take it again.
  resourceLoaded_ = false;
}

void ImageList::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  Clear();
}

void ImageList::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Clear();
}

void ImageList::SetBitmapResource(const std::string& name) {
  if (name == resource_) return;
  resource_ = name;
  Clear();
}

void ImageList::EnsureList() const {
  if (!list_) {
    list_ = ::ImageList_Create(width_, height_, ILC_COLOR24 | ILC_MASK, 16, 4);
    if (!list_) throw PlatformError("Out of system resources");
  }
  if (!resourceLoaded_ && !resource_.empty()) {
    // The flag is set before loading, so a missing resource throws once and later calls go on
    // without its pictures.
    resourceLoaded_ = true;
    OwnedBitmap strip(static_cast<HBITMAP>(
        ::LoadImageA(::GetModuleHandleA(nullptr), resource_.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!strip) throw PlatformError("Resource " + resource_ + " not found");
    ::ImageList_AddMasked(list_, strip.Get(), kMaskColor);
  }
}

void ImageList::AddStrip(HBITMAP strip) {
  EnsureList();
  // AddMasked blackens the masked pixels of what it is given: give it a copy.
  OwnedBitmap copy(static_cast<HBITMAP>(::CopyImage(strip, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!copy) throw PlatformError("Bitmap image is not valid");
  ::ImageList_AddMasked(list_, copy.Get(), kMaskColor);
}

HIMAGELIST ImageList::Handle() const {
  EnsureList();
  return list_;
}

int ImageList::Count() const { return ::ImageList_GetImageCount(Handle()); }

void ImageList::Draw(HDC dc, int x, int y, int index, bool enabled) const {
  // Count goes through Handle, which creates the list before ImageList_Draw uses list_ directly.
  if (index < 0 || index >= Count()) return;
  if (enabled) {
    ::ImageList_Draw(list_, index, dc, x, y, ILD_TRANSPARENT);
  } else {
    DrawGreyed(dc, x, y, index);
  }
}

void ImageList::DrawGreyed(HDC dc, int x, int y, int index) const {
  // Grey shades of the picture, pale like a disabled menu entry's text;
  // magenta marks what stays transparent.
  Bitmap picture;
  picture.SetSize(width_, height_);
  picture.SetTransparent(true);
  picture.SetTransparentColor(RGBColor(255, 0, 255));
  picture.Canvas().Brush().SetColor(RGBColor(255, 0, 255));
  picture.Canvas().FillRect(RECT{0, 0, width_, height_});
  ::ImageList_Draw(list_, index, picture.DC(), 0, 0, ILD_TRANSPARENT);
  // Pixels left magenta stay transparent. Every other pixel becomes grey from 30/59/11 weights for
  // red, green and blue, pulled into 128..255. Pure red gives 255 * 30 / 100 = 76, so pale is 128
  // + 38 = 166.
  for (int py = 0; py < height_; ++py) {
    for (int px = 0; px < width_; ++px) {
      const TColor c = picture.PixelAt(px, py);
      if (c == RGBColor(255, 0, 255)) continue;
      const int grey = ((c & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + ((c >> 16) & 0xFF) * 11) / 100;
      const int pale = 128 + grey / 2;
      ::SetPixel(picture.DC(), px, py, RGB(pale, pale, pale));
    }
  }
  // Drawing the transparent bitmap through a Canvas leaves the magenta background out.
  platform::Canvas target(dc);
  target.Draw(x, y, picture);
}

bool ImageList::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Width") {
    SetWidth(value.AsInt());
  } else if (name == "Height") {
    SetHeight(value.AsInt());
  } else if (name == "Bitmap") {
    SetBitmapResource(value.AsString());
  } else {
    return Component::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

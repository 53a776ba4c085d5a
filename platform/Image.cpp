/*
 * Loads a picture from an RCDATA resource of the running module and paints it without a window.
 * LoadPicture copies the resource bytes into a stream, lets OleLoadPicture decode them, and
 * renders the result into a bitmap sized in screen pixels. Only after all of that succeeds does
 * the bitmap become picture_. PaintOn then draws picture_ stretched, centred or at the top-left
 * corner.
 */
#include "platform/Image.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>

#include "platform/PlatformError.h"

namespace platform {

namespace {

// Holds one COM interface pointer and releases it when it goes.
template <typename Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (p_) p_->Release();
  }
  // Copying is forbidden, so each held pointer is released exactly once.
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  Interface* operator->() const { return p_; }
  Interface* Get() const { return p_; }
  Interface** Out() { return &p_; }

 private:
  Interface* p_ = nullptr;
};

struct ResourceBytes {
  const void* data = nullptr;
  DWORD size = 0;
};

// Any failing step (no such resource, or loading or locking failing) ends in the same "not found"
// error.
ResourceBytes FindPictureResource(const std::string& name) {
  HMODULE module = ::GetModuleHandleA(nullptr);
  HRSRC resource = ::FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  if (!data) throw PlatformError("Resource " + name + " not found");
  return ResourceBytes{data, ::SizeofResource(module, resource)};
}

// HIMETRIC (1/100 mm) to pixels of the screen.
int ToPixels(OLE_XSIZE_HIMETRIC himetric, int pixelsPerInch) { return ::MulDiv(himetric, pixelsPerInch, 2540); }

}  // namespace

Image::Image(Component* owner) : Control(owner) {
  width_ = 105;
  height_ = 105;
}

void Image::LoadPicture(const std::string& resourceName) {
  const ResourceBytes bytes = FindPictureResource(resourceName);
  const std::string invalid = "Resource " + resourceName + " is not a picture";

  // The stream takes the memory over and frees it with itself.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size);
  if (!memory) throw PlatformError("Out of memory");
  std::memcpy(::GlobalLock(memory), bytes.data, bytes.size);
  ::GlobalUnlock(memory);
  ComRef<IStream> stream;
  // CreateStreamOnHGlobal needs a movable block, hence GMEM_MOVEABLE. When it fails the stream
  // never took the memory, so the memory is freed here.
  if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, stream.Out()))) {
    ::GlobalFree(memory);
    throw PlatformError("Out of memory");
  }
  ComRef<IPicture> picture;
  if (FAILED(::OleLoadPicture(stream.Get(), static_cast<LONG>(bytes.size), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(picture.Out())))) {
    throw PlatformError(invalid);
  }
  // 2540 HIMETRIC make an inch, so at 96 pixels per inch 2646 HIMETRIC becomes MulDiv(2646, 96,
  // 2540) = 100 pixels.
  OLE_XSIZE_HIMETRIC himetricWidth = 0;
  OLE_YSIZE_HIMETRIC himetricHeight = 0;
  picture->get_Width(&himetricWidth);
  picture->get_Height(&himetricHeight);

  Bitmap decoded;
  {
    // The screen DC lives only in this block, long enough to read its pixels per inch.
    OwnedDC screen(::CreateCompatibleDC(nullptr));
    decoded.SetSize(ToPixels(himetricWidth, ::GetDeviceCaps(screen.Get(), LOGPIXELSX)),
                    ToPixels(himetricHeight, ::GetDeviceCaps(screen.Get(), LOGPIXELSY)));
  }
  // A picture that comes out zero pixels wide or high counts as not a picture.
  if (decoded.Empty()) throw PlatformError(invalid);
  // The source rectangle runs bottom up in HIMETRIC, hence the negative height.
  if (FAILED(picture->Render(decoded.DC(), 0, 0, decoded.Width(), decoded.Height(), 0, himetricHeight,
                             himetricWidth, -himetricHeight, nullptr))) {
    throw PlatformError(invalid);
  }
  // Every throw above happens before this line, so the old picture stays shown.
  picture_.Assign(decoded);
  Invalidate();
}

void Image::ClearPicture() {
  if (picture_.Empty()) return;
  picture_.SetSize(0, 0);
  Invalidate();
}

void Image::SetStretch(bool stretch) {
  if (stretch == stretch_) return;
  stretch_ = stretch;
  Invalidate();
}

void Image::SetCenter(bool center) {
  if (center == center_) return;
  center_ = center;
  Invalidate();
}

void Image::PaintOn(HDC dc) {
  if (picture_.Empty()) return;
  if (stretch_) {
    // The restored DC state puts the stretch mode back.
    const int saved = ::SaveDC(dc);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, 0, 0, width_, height_, picture_.DC(), 0, 0, picture_.Width(), picture_.Height(), SRCCOPY);
    ::RestoreDC(dc, saved);
    return;
  }
  // Centring may go negative: a 200-pixel picture on a 105-pixel image starts at (105 - 200) / 2 =
  // -47, so its middle shows.
  const int x = center_ ? (width_ - picture_.Width()) / 2 : 0;
  const int y = center_ ? (height_ - picture_.Height()) / 2 : 0;
  ::BitBlt(dc, x, y, picture_.Width(), picture_.Height(), picture_.DC(), 0, 0, SRCCOPY);
}

bool Image::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Picture") {
    LoadPicture(value.AsString());
  } else if (name == "Stretch") {
    SetStretch(value.AsBool());
  } else if (name == "Center") {
    SetCenter(value.AsBool());
  } else {
    return Control::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

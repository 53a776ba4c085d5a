/*
 * Keeps a 32-bit top-down DIB section, a pointer to its pixel memory and a memory DC that is made
 * on first use and holds the picture selected. SetSize does the resizing, loading and copying: it
 * makes the new section, copies the overlap, and swaps the new picture into the DC before the old
 * one is destroyed. Loads go through a temporary memory DC and BitBlt into a fresh section. Pixel
 * reads call GdiFlush first, so batched drawing has reached the memory.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstdlib>

#include "platform/PlatformError.h"

namespace platform {

namespace {

OwnedBitmap CreateDib(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, so row 0 is the top row in memory too
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  OwnedBitmap dib(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  // On failure this throws before *bits is written, so the caller's pointer stays null.
  if (!dib) throw PlatformError("Out of system resources");
  *bits = static_cast<std::uint32_t*>(pixels);
  return dib;
}

// What the layer's paints change on a memory DC, as CreateCompatibleDC
// makes it.
void ResetToFirstState(HDC dc) {
  ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
  ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
  ::SetTextColor(dc, RGB(0, 0, 0));
  ::SetBkColor(dc, RGB(255, 255, 255));
  ::SetBkMode(dc, OPAQUE);
  ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  ::SetROP2(dc, R2_COPYPEN);
  ::SetStretchBltMode(dc, BLACKONWHITE);
  ::SetViewportOrgEx(dc, 0, 0, nullptr);
  ::SelectClipRgn(dc, nullptr);
  ::MoveToEx(dc, 0, 0, nullptr);
}

// A DC compatible with the screen; failure throws rather than returning a null handle.
OwnedDC CreateMemoryDC() {
  OwnedDC dc(::CreateCompatibleDC(nullptr));
  if (!dc) throw PlatformError("Out of system resources");
  return dc;
}

}  // namespace

Bitmap::Bitmap() = default;
Bitmap::~Bitmap() = default;

HDC Bitmap::DC() const {
  // If a picture already exists it is selected at once. The guard later hands the DC its original
  // bitmap back.
  if (!dc_) {
    dc_ = CreateMemoryDC();
    if (dib_) dibSelection_ = std::make_unique<SelectGuard>(dc_.Get(), dib_.Get());
  }
  return dc_.Get();
}

Canvas& Bitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<platform::Canvas>(DC());
  return *canvas_;
}

// Negative sizes count as 0, and an unchanged size returns without touching the picture.
void Bitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  OwnedBitmap dib;
  std::uint32_t* bits = nullptr;
  if (width > 0 && height > 0) {
    dib = CreateDib(width, height, &bits);
    if (dib_) {
      ::GdiFlush();
      const int rows = std::min(height, height_);
      const int columns = std::min(width, width_);
      // Each picture's rows are addressed by its own width. Example: going from 10x5 to 20x3
      // copies 3 rows of 10 pixels, with row y read at y*10 and written at y*20.
      for (int y = 0; y < rows; ++y) std::copy_n(bits_ + y * width_, columns, bits + y * width);
    }
  }
  if (dc_) {
    // The DC must let go of the old picture before it is deleted.
    if (dib && dibSelection_) {
      ::SelectObject(dc_.Get(), dib.Get());
    } else if (dib) {
      // The DC was made while the bitmap was empty, so there is no guard yet; this one remembers
      // the DC's original bitmap.
      dibSelection_ = std::make_unique<SelectGuard>(dc_.Get(), dib.Get());
    } else {
      // Shrinking to empty: resetting the guard selects the DC's original bitmap, so the old
      // picture is no longer selected when it is destroyed below.
      dibSelection_.reset();
    }
  }
  // Assigning destroys the old section, which the branches above have already deselected.
  dib_ = std::move(dib);
  bits_ = bits;
  width_ = width;
  height_ = height;
}

void Bitmap::Renew(int width, int height) {
  // The canvas gives the DC its objects and text settings back.
  canvas_.reset();
  // Going through 0x0 makes SetSize copy nothing, so every pixel of the new picture starts as the
  // new section holds it. At the same size the pixels are zeroed in place.
  if (std::max(width, 0) != width_ || std::max(height, 0) != height_) {
    SetSize(0, 0);
    SetSize(width, height);
  } else if (bits_) {
    ::GdiFlush();
    std::fill_n(bits_, static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
  }
  // A new DC for every paint costs more than the paint; the one kept gets
  // back all that a paint may change.
  if (dc_) ResetToFirstState(dc_.Get());
}

void Bitmap::CopyFrom(HDC source, int width, int height) {
  // Emptying first keeps SetSize from copying old pixels under the blit.
  SetSize(0, 0);
  SetSize(width, height);
  if (!Empty()) ::BitBlt(DC(), 0, 0, width, height, source, 0, 0, SRCCOPY);
}

void Bitmap::Assign(const Bitmap& source) {
  // Reading source.DC() can create the source's DC, which is why that member is mutable.
  if (&source == this) return;
  if (source.Empty()) {
    SetSize(0, 0);
  } else {
    CopyFrom(source.DC(), source.width_, source.height_);
  }
  transparent_ = source.transparent_;
  transparentColor_ = source.transparentColor_;
}

void Bitmap::AdoptLoaded(HBITMAP handle) {
  // The loaded handle is owned from here on and destroyed on leaving, even when GetObjectA fails
  // and this throws.
  OwnedBitmap loaded(handle);
  BITMAP info{};
  if (!::GetObjectA(loaded.Get(), sizeof info, &info)) throw PlatformError("Bitmap image is not valid");
  OwnedDC source = CreateMemoryDC();
  SelectGuard selection(source.Get(), loaded.Get());
  // The height's sign tells bottom-up from top-down rows; only its size matters here.
  CopyFrom(source.Get(), info.bmWidth, std::abs(info.bmHeight));
}

void Bitmap::LoadFromResource(HINSTANCE instance, const std::string& name) {
  HANDLE loaded = ::LoadImageA(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (!loaded) throw PlatformError("Resource " + name + " not found");
  AdoptLoaded(static_cast<HBITMAP>(loaded));
}

void Bitmap::LoadFromFile(const std::string& path) {
  // Checking existence first gives a missing file a different message from a file that is not a
  // valid bitmap.
  if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    throw PlatformError("Cannot open file \"" + path + "\"");
  }
  HANDLE loaded = ::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  if (!loaded) throw PlatformError("Bitmap image is not valid");
  AdoptLoaded(static_cast<HBITMAP>(loaded));
}

TColor Bitmap::EffectiveTransparentColor() const {
  // Rows are top-down, so the bottom-left pixel is at y = height_ - 1. An empty bitmap gives -1.
  if (transparentColor_ == clDefault) return PixelAt(0, height_ - 1);
  return transparentColor_;
}

TColor Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  ::GdiFlush();
  // Example: memory word 0x00112233 (R 11, G 22, B 33) becomes 0x00332211.
  const std::uint32_t pixel = bits_[y * width_ + x];
  // DIB memory is BGRA; TColor is $00BBGGRR.
  return static_cast<TColor>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF));
}

}  // namespace platform

#pragma once

#include <windows.h>

namespace platform {

// Live count of the GDI objects the layer owns. Wine's GetGuiResources
// reports nothing, so this is how a test proves that painting leaks nothing.
int LiveGdiObjects();

namespace detail {
void CountGdiObject(int delta);
}

// Owns one GDI object (pen, brush, font, bitmap, region) and deletes it when it
// goes; move-only, so no handle is ever deleted twice or left behind.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {
    if (handle_) detail::CountGdiObject(1);
  }
  ~GdiObject() { Reset(); }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  GdiObject(GdiObject&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // Hands the object over to a new owner (SetWindowRgn takes its region).
  Handle Release() {
    if (handle_) detail::CountGdiObject(-1);
    Handle handle = handle_;
    handle_ = nullptr;
    return handle;
  }

  void Reset(Handle handle = nullptr) {
    if (handle_) {
      ::DeleteObject(handle_);
      detail::CountGdiObject(-1);
    }
    handle_ = handle;
    if (handle_) detail::CountGdiObject(1);
  }

 private:
  Handle handle_ = nullptr;
};

using OwnedFont = GdiObject<HFONT>;
using OwnedPen = GdiObject<HPEN>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedBitmap = GdiObject<HBITMAP>;
using OwnedRegion = GdiObject<HRGN>;

// Owns a memory device context (CreateCompatibleDC) and deletes it when it
// goes; counted with the GDI objects.
class OwnedDC {
 public:
  OwnedDC() = default;
  explicit OwnedDC(HDC dc) : dc_(dc) {
    if (dc_) detail::CountGdiObject(1);
  }
  ~OwnedDC() { Reset(); }
  OwnedDC(const OwnedDC&) = delete;
  OwnedDC& operator=(const OwnedDC&) = delete;
  OwnedDC(OwnedDC&& other) noexcept : dc_(other.dc_) { other.dc_ = nullptr; }
  OwnedDC& operator=(OwnedDC&& other) noexcept {
    if (this != &other) {
      Reset();
      dc_ = other.dc_;
      other.dc_ = nullptr;
    }
    return *this;
  }

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

  void Reset(HDC dc = nullptr) {
    if (dc_) {
      ::DeleteDC(dc_);
      detail::CountGdiObject(-1);
    }
    dc_ = dc;
    if (dc_) detail::CountGdiObject(1);
  }

 private:
  HDC dc_ = nullptr;
};

// Selects an object into a device context for one scope and puts the previous
// one back when the scope ends.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  ~SelectGuard() {
    if (previous_) ::SelectObject(dc_, previous_);
  }
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace platform

#pragma once

// Pictures as the screen shows them, to compare what a user reads.
#include <windows.h>

#include <string>

#include "platform/Bitmap.h"

namespace test_support {

// What the screen shows of a window's client area, once the window has
// painted what it was due to paint; nothing is invalidated, so paint left
// over from before shows as it is.
inline void ShownImage(HWND window, platform::Bitmap& image) {
  ::UpdateWindow(window);
  RECT r;
  ::GetClientRect(window, &r);
  image.SetSize(r.right, r.bottom);
  HDC screen = ::GetDC(window);
  ::BitBlt(image.DC(), 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  ::ReleaseDC(window, screen);
}

// What the screen shows inside `r` (screen coordinates), of whichever
// window is in front there.
inline void ScreenImage(const RECT& r, platform::Bitmap& image) {
  image.SetSize(r.right - r.left, r.bottom - r.top);
  HDC screen = ::GetDC(nullptr);
  ::BitBlt(image.DC(), 0, 0, image.Width(), image.Height(), screen, r.left, r.top, SRCCOPY);
  ::ReleaseDC(nullptr, screen);
}

// The window's rectangle as the screen shows it, whatever lies over it.
inline void ScreenImage(HWND window, platform::Bitmap& image) {
  RECT r;
  ::GetWindowRect(window, &r);
  ScreenImage(r, image);
}

// The window's whole picture as it composes it now (WM_PRINTCLIENT).
inline void ComposedImage(HWND window, platform::Bitmap& image) {
  RECT r;
  ::GetClientRect(window, &r);
  image.SetSize(r.right, r.bottom);
  ::SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(image.DC()), PRF_CLIENT);
}

// "" when both pictures have the same size and the same pixels inside
// `area` (a region in their coordinates; nullptr: all of them), else what
// differs first and how many pixels differ.
inline std::string PictureDifference(const platform::Bitmap& expected, const platform::Bitmap& actual,
                                     HRGN area = nullptr) {
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
    return "size " + std::to_string(actual.Width()) + " x " + std::to_string(actual.Height()) + " instead of " +
           std::to_string(expected.Width()) + " x " + std::to_string(expected.Height());
  }
  int differing = 0;
  std::string first;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (area && !::PtInRegion(area, x, y)) continue;
      if (expected.PixelAt(x, y) == actual.PixelAt(x, y)) continue;
      if (differing++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ, the first at " + first;
}

}  // namespace test_support

/*
 * Finds the rectangle a bitmap's matching pixels cover within an area, and compares rectangles, so
 * control tests can check where and how large something was drawn.
 */
#pragma once

#include <windows.h>

#include <functional>

#include "platform/Bitmap.h"

// The smallest rectangle holding every pixel of `area` that `matches`;
// empty (0, 0, 0, 0) when none does.
inline RECT BoundsOf(const platform::Bitmap& image, const RECT& area,
                     const std::function<bool(platform::TColor)>& matches) {
  RECT found{0, 0, 0, 0};
  bool any = false;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!matches(image.PixelAt(x, y))) continue;
      // The first match sets the box, so the zero start never pulls left or top toward 0; a lone
      // match at (5, 3) gives {5, 3, 6, 4}.
      if (!any) {
        found = RECT{x, y, x + 1, y + 1};
        any = true;
      }
      found.left = x < found.left ? x : found.left;
      found.top = y < found.top ? y : found.top;
      found.right = x + 1 > found.right ? x + 1 : found.right;
      found.bottom = y + 1 > found.bottom ? y + 1 : found.bottom;
    }
  }
  return found;
}

inline RECT WholeImage(const platform::Bitmap& image) { return RECT{0, 0, image.Width(), image.Height()}; }

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

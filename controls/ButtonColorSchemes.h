#pragma once

#include <cstdint>

#include "platform/Color.h"

namespace controls {

using platform::TColor;

enum TColorScheme : std::uint8_t {
  csNeoDesert,
  csNeoSky,
  csNeoGrass,
  csNeoSilver,
  csNeoRose,
  csNeoSun,
  csDesert,
  csGrass,
  csSky,
  csSun,
  csRose,
  csSilver,
  csCustom
};

// The indexes of the gloss button's 25 colour properties: six per look
// (normal, over, down, disabled), then the focus rectangle.
enum ButtonColorIndex : int {
  bcColorFace,
  bcColorGrad,
  bcColorDark,
  bcColorLight,
  bcColorBorder,
  bcColorText,
  bcOverColorFace,
  bcOverColorGrad,
  bcOverColorDark,
  bcOverColorLight,
  bcOverColorBorder,
  bcOverColorText,
  bcDownColorFace,
  bcDownColorGrad,
  bcDownColorDark,
  bcDownColorLight,
  bcDownColorBorder,
  bcDownColorText,
  bcDisabledColorFace,
  bcDisabledColorGrad,
  bcDisabledColorDark,
  bcDisabledColorLight,
  bcDisabledColorBorder,
  bcDisabledColorText,
  bcColorFocusRect
};
constexpr int kButtonColorCount = 25;

// Marks a colour a scheme leaves as it is (the flat schemes' Grad colours).
constexpr TColor kNotWritten = -1;

bool IsNamedScheme(TColorScheme scheme);
// The colour the named scheme writes for the property, or kNotWritten.
TColor SchemeColor(TColorScheme scheme, int index);
// The Gradient flag a named scheme sets.
bool SchemeGradient(TColorScheme scheme);

}  // namespace controls

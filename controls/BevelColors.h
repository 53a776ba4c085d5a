#pragma once

#include <cstdint>

#include "platform/Color.h"

namespace controls {

using platform::TColor;

// The fixed colours a group box can take instead of a platform colour;
// ccNone leaves the choice to the box's TColor property.
enum TCustomColor : std::uint8_t {
  ccLeather,
  ccOldGold,
  ccBuffedGold,
  ccBottleGreen,
  ccEmerald,
  ccGlass,
  ccNight,
  ccGirder,
  ccBrushedSteel,
  ccTwilight,
  ccSapphire,
  ccSky,
  ccRoyalPurple,
  ccShadows,
  ccPastels,
  ccRoyal,
  ccRuby,
  ccRose,
  ccAquaMarine,
  ccTeal,
  ccManuscript,
  ccChocolate,
  ccMoss,
  ccLichen,
  ccNone
};

// The current RGB colour of system colours 0 to 24; every other value,
// the higher system colours included, comes back unchanged.
TColor SystemColorToRGB(TColor value);

// Adds the amount to (or takes it from) each channel of the low three bytes,
// each channel limited to 0..255; the result has a zero top byte.
TColor ShadeColor(TColor color, std::int32_t amount, bool lighten);

// The integer part of x, cut toward zero.
std::int64_t TruncToInt(long double x);

// The RGB colour of a fixed colour; black for ccNone and anything beyond.
TColor CustomColorToRGB(TCustomColor value);

}  // namespace controls

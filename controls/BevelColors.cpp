/*
 * Turns colour values into plain RGB for the bevel painting: system colours go through
 * GetSysColor, fixed custom colours come from a table indexed by TCustomColor, and ShadeColor
 * moves each channel up or down with clamping. ShadeColor reads red from the low byte, green from
 * the next and blue from the third.
 */
#include "controls/BevelColors.h"

#include <windows.h>

namespace controls {

namespace {

constexpr TColor kCustomColors[] = {
    platform::RGBColor(79, 69, 47),    platform::RGBColor(135, 119, 65), platform::RGBColor(200, 144, 0),
    platform::RGBColor(30, 96, 60),    platform::RGBColor(48, 152, 96),  platform::RGBColor(91, 204, 142),
    platform::RGBColor(47, 69, 79),    platform::RGBColor(66, 96, 111),  platform::RGBColor(94, 128, 157),
    platform::RGBColor(30, 44, 96),    platform::RGBColor(48, 80, 152),  platform::RGBColor(91, 126, 204),
    platform::RGBColor(69, 47, 79),    platform::RGBColor(103, 66, 111), platform::RGBColor(137, 94, 157),
    platform::RGBColor(96, 30, 60),    platform::RGBColor(152, 48, 96),  platform::RGBColor(204, 91, 142),
    platform::RGBColor(25, 136, 141),  platform::RGBColor(21, 82, 85),   platform::RGBColor(176, 169, 151),
    platform::RGBColor(64, 60, 49),    platform::RGBColor(52, 122, 100), platform::RGBColor(41, 97, 79),
};
// Ties the table's length to ccNone, so CustomColorToRGB may index it with any value below ccNone.
static_assert(sizeof kCustomColors / sizeof kCustomColors[0] == ccNone, "one colour per fixed value");

constexpr std::uint32_t kLastSystemColor = 24;

std::int32_t Clamp(std::int32_t channel) {
  if (channel > 255) channel = 255;
  if (channel < 0) channel = 0;
  return channel;
}

}  // namespace

TColor SystemColorToRGB(TColor value) {
  // Unsigned addition: 0xFF00000F becomes 15 and is looked up with GetSysColor, while an RGB value
  // such as 0x00FF0000 becomes 0x01FF0000, is above 24, and comes back unchanged.
  const std::uint32_t index = static_cast<std::uint32_t>(value) + 0x01000000u;
  if (index <= kLastSystemColor) return static_cast<TColor>(::GetSysColor(static_cast<int>(index)));
  return value;
}

TColor ShadeColor(TColor color, std::int32_t amount, bool lighten) {
  const std::uint32_t bits = static_cast<std::uint32_t>(color);
  // Unsigned arithmetic, so extreme amounts wrap as 32-bit sums would instead of overflowing.
  auto shade = [&](int shift) {
    const std::uint32_t channel = (bits >> shift) & 0xFFu;
    const std::uint32_t delta = static_cast<std::uint32_t>(amount);
    // Channel 240 lightened by 30 gives 270, clamped to 255; channel 10 darkened by 30 wraps
    // around as unsigned, reads as -20 once cast to int32, and is clamped to 0.
    return Clamp(static_cast<std::int32_t>(lighten ? channel + delta : channel - delta));
  };
  const std::int32_t red = shade(0);
  const std::int32_t green = shade(8);
  const std::int32_t blue = shade(16);
  // Packs the channels back with red lowest, so the result's top byte is always zero.
  return red + green * 256 + blue * 65536;
}

std::int64_t TruncToInt(long double x) { return static_cast<std::int64_t>(x); }

TColor CustomColorToRGB(TCustomColor value) {
  // ccNone and any larger value map to black.
  if (value < ccNone) return kCustomColors[value];
  return platform::clBlack;
}

}  // namespace controls

/*
 * Checks the colour helpers of BevelColors against fixed numbers: the table from each custom
 * colour ordinal to an RGB value, the resolution of system colour values through GetSysColor,
 * shading channel by channel, and truncation toward zero.
 */
#include "controls/BevelColors.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace controls;

TEST(BevelColors, CustomColorTable) {
  const TColor expected[] = {0x2F454F, 0x417787, 0x0090C8, 0x3C601E, 0x609830, 0x8ECC5B, 0x4F452F,
                             0x6F6042, 0x9D805E, 0x602C1E, 0x985030, 0xCC7E5B, 0x4F2F45, 0x6F4267,
                             0x9D5E89, 0x3C1E60, 0x603098, 0x8E5BCC, 0x8D8819, 0x555215, 0x97A9B0,
                             0x313C40, 0x647A34, 0x4F6129, 0x000000};
  // The table must hold exactly as many entries as the loop walks, so an added or dropped value
  // fails to compile instead of shifting every later ordinal.
  static_assert(sizeof expected / sizeof expected[0] == 25, "25 values");
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(expected[i], CustomColorToRGB(static_cast<TCustomColor>(i))) << "ordinal " << i;
  }
  EXPECT_EQ(0x0090C8, CustomColorToRGB(ccBuffedGold));
  EXPECT_EQ(0, CustomColorToRGB(ccNone));
  // An ordinal past the table's end maps to 0, as ccNone does, and TCustomColor is expected to fit
  // in one byte.
  EXPECT_EQ(0, CustomColorToRGB(static_cast<TCustomColor>(200)));
  EXPECT_EQ(1u, sizeof(TCustomColor));
}

TEST(BevelColors, SystemColorToRGB) {
  for (int n = 0; n <= 24; ++n) {
    EXPECT_EQ(static_cast<TColor>(::GetSysColor(n)), SystemColorToRGB(platform::SystemColor(n))) << n;
  }
  EXPECT_EQ(static_cast<TColor>(::GetSysColor(COLOR_BTNFACE)), SystemColorToRGB(platform::clBtnFace));
  // None of these is a system colour index from 0 to 24 (0xFF000019 is index 25), so each one must
  // come back unchanged.
  const TColor unchanged[] = {static_cast<TColor>(0xFF000019), platform::clHotLight, platform::clMenuBar,
                              0x00123456,  platform::clNone, platform::clDefault,
                              static_cast<TColor>(0xFE000001)};
  for (TColor value : unchanged) EXPECT_EQ(value, SystemColorToRGB(value)) << std::hex << value;
}

TEST(BevelColors, ShadeColor) {
  struct Case {
    TColor color;
    int amount;
    bool lighten;
    TColor expected;
  };
  // Each channel moves by the amount and stops at 0 or 0xFF: 0xC0 - 30 = 0xA2, 0x10 - 30 clamps to
  // 0, and 0xF0 + 15 reaches 0xFF. A negative amount moves the other way. The 0xFF00000F cases
  // expect a base of 0x00000F, so lightening by 30 gives 0x1E1E2D.
  const Case cases[] = {
      {0xC0C0C0, 30, false, 0xA2A2A2}, {0xC0C0C0, 15, false, 0xB1B1B1}, {0xC0C0C0, 30, true, 0xDEDEDE},
      {0xC0C0C0, 15, true, 0xCFCFCF},  {0xC0C0C0, 50, false, 0x8E8E8E}, {0xF0100A, 15, true, 0xFF1F19},
      {0x101010, 30, false, 0x000000}, {0xFFFFFF, 30, true, 0xFFFFFF},  {0x985030, 50, false, 0x661E00},
      {static_cast<TColor>(0xFF00000F), 30, false, 0x000000},
      {static_cast<TColor>(0xFF00000F), 30, true, 0x1E1E2D},
      {0x102030, -16, true, 0x001020},  {0x102030, -16, false, 0x203040},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ShadeColor(c.color, c.amount, c.lighten))
        << std::hex << c.color << " " << std::dec << c.amount << " " << c.lighten;
  }
}

TEST(BevelColors, TruncToInt) {
  // Truncation goes toward zero for both signs (-2.5 gives -2), and 5e12 needs the 64-bit result.
  const std::pair<long double, std::int64_t> cases[] = {
      {2.5L, 2}, {-2.5L, -2}, {6.0L, 6}, {13 / 2.0L, 6}, {-5 / 2.0L, -2}, {0.0L, 0}, {5e12L, 5000000000000LL}};
  for (const auto& c : cases) EXPECT_EQ(c.second, TruncToInt(c.first)) << static_cast<double>(c.first);
}

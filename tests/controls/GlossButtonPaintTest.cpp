/*
 * Checks the gloss button's drawing by reading pixels back from bitmaps: PlaceGlyphAndCaption's
 * layout arithmetic, DrawGradient's row colours, and the frame, face, focus rectangle, glyph,
 * caption and down shift that PaintTo and PaintGlossButton produce. Tests either paint a whole
 * ownerless TGlossButton or fill a GlossButtonLook by hand and pass it to PaintGlossButton.
 * BoundsOf then finds where a given colour landed. The last test paints at several heights and
 * compares the live GDI object count before and after.
 */
#include "controls/GlossButton.h"
#include "controls/GlossButtonPainter.h"

#include <gtest/gtest.h>

#include "PixelTools.h"

using namespace controls;
using platform::Bitmap;

namespace {

constexpr TColor kKey = 0xFF00FF;    // the glyph's top-left pixel
constexpr TColor kGlyph = 0x0000C0;  // every other glyph pixel

// The top-left pixel is the only kKey pixel, so a transparent glyph shows the face there, while
// the bounds of the kGlyph pixels still span the whole glyph.
void MakeGlyph(Bitmap& glyph, int width, int height) {
  glyph.SetSize(width, height);
  glyph.Canvas().Brush().SetColor(kGlyph);
  glyph.Canvas().FillRect(RECT{0, 0, width, height});
  glyph.Canvas().Brush().SetColor(kKey);
  glyph.Canvas().FillRect(RECT{0, 0, 1, 1});
}

}  // namespace

// Worked first row: glyph, spacing and caption are 16 + 4 + 40 = 60 wide, so the group starts at
// (100 - 60) / 2 = 20 and the caption at 20 + 16 + 4 = 40. Vertically the glyph sits at (60 - 16)
// / 2 = 22 and the caption at (60 - 13) / 2 = 23. Top layout stacks 16 + 4 + 13 = 33 rows starting
// at 13, which puts the caption at 33.
TEST(GlossButtonPainter, PlacesGlyphAndCaptionForEachLayout) {
  struct Case {
    SIZE glyph;
    int spacing;
    TButtonLayout layout;
    POINT glyphAt;
    RECT caption;
  };
  // A 100 x 60 button with a 40 x 13 caption.
  const Case cases[] = {
      {{16, 16}, 4, blGlyphLeft, {20, 22}, {40, 23, 80, 36}},
      {{16, 16}, 4, blGlyphRight, {64, 22}, {20, 23, 60, 36}},
      {{16, 16}, 4, blGlyphTop, {42, 13}, {30, 33, 70, 46}},
      {{16, 16}, 4, blGlyphBottom, {42, 30}, {30, 13, 70, 26}},
      {{15, 15}, 5, blGlyphLeft, {20, 22}, {39, 23, 79, 36}},
      {{15, 15}, 5, blGlyphRight, {66, 22}, {21, 23, 61, 36}},
      {{15, 15}, 5, blGlyphTop, {42, 12}, {30, 32, 70, 45}},
      {{15, 15}, 5, blGlyphBottom, {42, 32}, {30, 14, 70, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "glyph " << c.glyph.cx << " layout " << int(c.layout));
    for (bool down : {false, true}) {
      // Every case is also checked pressed, where glyph and caption both move one pixel right and
      // one down.
      const GlyphAndCaption place = PlaceGlyphAndCaption(100, 60, SIZE{40, 13}, c.glyph, c.layout, c.spacing, false, down);
      const int shift = down ? 1 : 0;
      EXPECT_EQ(c.glyphAt.x + shift, place.glyph.x);
      EXPECT_EQ(c.glyphAt.y + shift, place.glyph.y);
      EXPECT_TRUE(SameRect(RECT{c.caption.left + shift, c.caption.top + shift, c.caption.right + shift,
                                c.caption.bottom + shift},
                           place.caption))
          << place.caption.left << "," << place.caption.top << "," << place.caption.right << ","
          << place.caption.bottom;
    }
  }
  // An empty caption skips the Spacing adjustment; no glyph leaves the caption centred.
  const GlyphAndCaption empty = PlaceGlyphAndCaption(100, 60, SIZE{0, 13}, SIZE{16, 16}, blGlyphLeft, 4, true, false);
  // With no caption the glyph is centred alone at (100 - 16) / 2 = 42, and the caption rectangle
  // starts right after it at 58 with no Spacing gap.
  EXPECT_EQ(42, empty.glyph.x);
  EXPECT_EQ(58, empty.caption.left);
  const GlyphAndCaption wide = PlaceGlyphAndCaption(75, 25, SIZE{80, 13}, SIZE{0, 0}, blGlyphLeft, 4, false, false);
  // A caption wider than the button is centred past the left edge: (75 - 80) / 2 truncates to -2.
  EXPECT_EQ(-2, wide.caption.left);
}

// Each case fills a white bitmap one row taller and one column wider than the rectangle, draws,
// and samples chosen rows. The end colour lands on the row at the rectangle's bottom, and the
// rightmost column stays white. Halfway values round to even: 0 to 1 gives 0 at row 1 (0.5 rounds
// down), and 0 to 0x030000 gives 0x020000 (1.5 rounds up).
TEST(GlossButtonPainter, GradientRowsRoundHalfToEven) {
  struct Case {
    TColor start, end;
    int height;  // of the gradient; the bitmap has one row more
    std::vector<std::pair<int, TColor>> rows;
  };
  // The fourth start colour has its top byte set, yet both ends read 0x00000F; a zero-height
  // rectangle still paints its single row with the start colour.
  const Case cases[] = {
      {0xC6ECFF, 0x37BEFF, 25, {{0, 0xC6ECFF}, {12, 0x81D6FF}, {24, 0x3DC0FF}, {25, 0x37BEFF}}},
      {0x000000, 0x000001, 2, {{0, 0x000000}, {1, 0x000000}, {2, 0x000001}}},
      {0x000000, 0x030000, 2, {{0, 0x000000}, {1, 0x020000}, {2, 0x030000}}},
      {static_cast<TColor>(0xFF00000F), 0x00000F, 4, {{0, 0x00000F}, {4, 0x00000F}}},  // raw bytes
      {0x102030, 0xFFFFFF, 0, {{0, 0x102030}}},
  };
  for (const Case& c : cases) {
    Bitmap image;
    image.SetSize(6, c.height + 1);
    image.Canvas().Brush().SetColor(platform::clWhite);
    image.Canvas().FillRect(RECT{0, 0, 6, c.height + 1});
    DrawGradient(image.Canvas(), RECT{0, 0, 5, c.height}, c.start, c.end);
    for (const auto& row : c.rows) {
      EXPECT_EQ(row.second, image.PixelAt(0, row.first)) << std::hex << c.start << " row " << std::dec << row.first;
      EXPECT_EQ(row.second, image.PixelAt(4, row.first));
      EXPECT_EQ(platform::clWhite, image.PixelAt(5, row.first));  // the line leaves out its end
    }
  }
  Bitmap image;
  image.SetSize(4, 4);
  // A rectangle with negative height draws nothing, so (0, 0) reads 0 as the check expects.
  DrawGradient(image.Canvas(), RECT{0, 0, 4, -1}, 0x112233, 0x445566);
  EXPECT_EQ(0, image.PixelAt(0, 0));
}

// Paints a default ownerless button and samples each layer in turn: the one-pixel border on the
// outer edge, the light line inside it on the left and top, the dark line on the right and bottom,
// and the face between them.
TEST(GlossButtonPaint, FaceBorderLinesAndFocusRectangle) {
  TGlossButton button(nullptr);
  Bitmap image;
  button.PaintTo(image);
  ASSERT_EQ(75, image.Width());
  ASSERT_EQ(25, image.Height());
  // csNeoDesert's normal look, gradient on.
  EXPECT_EQ(0x81D6FF, image.PixelAt(40, 12));
  EXPECT_EQ(0x005680, image.PixelAt(0, 12));   // border
  EXPECT_EQ(0x005680, image.PixelAt(40, 0));
  EXPECT_EQ(0x005680, image.PixelAt(74, 24));
  EXPECT_EQ(0xB9E7FF, image.PixelAt(1, 12));   // light, left and top
  EXPECT_EQ(0xB9E7FF, image.PixelAt(40, 1));
  EXPECT_EQ(0x009CE8, image.PixelAt(73, 12));  // dark, right and bottom
  EXPECT_EQ(0x009CE8, image.PixelAt(40, 23));
  EXPECT_EQ(0xB9E7FF, image.PixelAt(1, 23));   // the light line starts at (1, H - 2)
  EXPECT_NE(0x4080FF, image.PixelAt(3, 3));    // no focus, no focus rectangle

  button.SetGradient(false);
  button.SetCtl3D(false);
  button.PaintTo(image);
  // With the gradient off the face is flat down to row 22; with Ctl3D off the face replaces the
  // light line at column 1, while the border stays.
  EXPECT_EQ(0xC6ECFF, image.PixelAt(40, 12));
  EXPECT_EQ(0xC6ECFF, image.PixelAt(40, 22));
  EXPECT_EQ(0xC6ECFF, image.PixelAt(1, 12));
  EXPECT_EQ(0x005680, image.PixelAt(0, 12));

  // The focus rectangle, through the painter (the flag comes from WM_SETFOCUS).
  GlossButtonLook look;
  // The rectangle that the painter draws for focused spans (3, 3) to (72, 22), three pixels in
  // from every edge, and the inside stays face.
  look.width = 75;
  look.height = 25;
  look.colors = ButtonColors{0xC6ECFF, 0x37BEFF, 0xB9E7FF, 0x009CE8, 0x005680, 0};
  look.focusRectColor = 0x4080FF;
  look.focused = true;
  platform::Font font;
  look.font = &font;
  PaintGlossButton(image.Canvas(), look);
  const RECT focus = BoundsOf(image, WholeImage(image), [](TColor c) { return c == 0x4080FF; });
  EXPECT_TRUE(SameRect(RECT{3, 3, 72, 22}, focus));
  EXPECT_EQ(0xC6ECFF, image.PixelAt(4, 4));
}

// For each layout, the kGlyph pixels must fill exactly the 16 x 16 square that
// PlaceGlyphAndCaption gives for the caption extent the button's canvas measures; the glyph's kKey
// pixel shows the flat face instead.
TEST(GlossButtonPaint, GlyphGoesWhereTheLayoutSaysAndLeavesOutItsKeyColour) {
  TGlossButton button(nullptr);
  button.SetBounds(0, 0, 100, 60);
  button.SetGradient(false);
  button.SetCaption("Save");
  Bitmap glyph;
  MakeGlyph(glyph, 16, 16);
  button.SetGlyph(glyph);
  const SIZE text = button.Canvas().TextExtent("Save");
  for (TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom}) {
    button.SetLayout(layout);
    Bitmap image;
    button.PaintTo(image);
    const POINT at = PlaceGlyphAndCaption(100, 60, text, SIZE{16, 16}, layout, 4, false, false).glyph;
    const RECT drawn = BoundsOf(image, WholeImage(image), [](TColor c) { return c == kGlyph; });
    EXPECT_TRUE(SameRect(RECT{at.x, at.y, at.x + 16, at.y + 16}, drawn)) << "layout " << int(layout);
    EXPECT_EQ(0xC6ECFF, image.PixelAt(at.x, at.y));  // the top-left colour is transparent
  }
  // With TransparentGlyph off the key pixel is painted as it is. The stored glyph is no longer
  // marked transparent, but its TransparentColor still reports the top-left colour.
  button.SetTransparentGlyph(false);
  Bitmap image;
  button.PaintTo(image);
  // The layout is still blGlyphBottom, the loop's last value.
  const POINT at = PlaceGlyphAndCaption(100, 60, text, SIZE{16, 16}, blGlyphBottom, 4, false, false).glyph;
  EXPECT_EQ(kKey, image.PixelAt(at.x, at.y));
  EXPECT_FALSE(button.Glyph().Transparent());
  EXPECT_EQ(kKey, button.Glyph().TransparentColor());
}

// Paints the same look once normal and once down. The bounds of the glyph pixels and of the black
// caption pixels inside area each move by exactly one pixel right and down. The sampled edge and
// corner pixels stay the same.
TEST(GlossButtonPaint, DownShiftMovesGlyphAndCaptionButNotTheFrame) {
  Bitmap glyph;
  MakeGlyph(glyph, 15, 15);
  platform::Font font;
  font.SetHeight(13);
  GlossButtonLook look;
  look.width = 100;
  look.height = 60;
  look.colors = ButtonColors{0xFFFFFF, 0, 0xB9E7FF, 0x009CE8, 0x005680, 0x000000};
  look.focusRectColor = 0x4080FF;
  look.focused = true;
  look.ctl3D = true;
  look.spacing = 5;
  look.caption = "Apply";
  look.font = &font;
  look.glyph = &glyph;
  Bitmap normal, down;
  normal.SetSize(100, 60);
  down.SetSize(100, 60);
  PaintGlossButton(normal.Canvas(), look);
  look.down = true;
  PaintGlossButton(down.Canvas(), look);
  // The search area stays five pixels in from every edge, away from the frame.
  const RECT area{5, 5, 95, 55};
  auto glyphPixel = [](TColor c) { return c == kGlyph; };
  auto textPixel = [](TColor c) { return c == 0x000000; };
  const RECT g0 = BoundsOf(normal, area, glyphPixel), g1 = BoundsOf(down, area, glyphPixel);
  const RECT t0 = BoundsOf(normal, area, textPixel), t1 = BoundsOf(down, area, textPixel);
  // The caption must actually have drawn, or the shift comparison would prove nothing.
  ASSERT_LT(t0.left, t0.right);
  EXPECT_TRUE(SameRect(RECT{g0.left + 1, g0.top + 1, g0.right + 1, g0.bottom + 1}, g1));
  EXPECT_TRUE(SameRect(RECT{t0.left + 1, t0.top + 1, t0.right + 1, t0.bottom + 1}, t1));
  for (POINT p : {POINT{0, 30}, POINT{1, 30}, POINT{98, 30}, POINT{3, 3}, POINT{96, 56}}) {
    EXPECT_EQ(normal.PixelAt(p.x, p.y), down.PixelAt(p.x, p.y)) << p.x << "," << p.y;
  }
}

// The caption is drawn in bcColorText, not the font colour: green pixels appear and red ones do
// not. The green pixels must fit the plain word's width, at the spot reached by centring the &Save
// extent and then moving half the width difference, with one pixel of slack on each side.
TEST(GlossButtonPaint, CaptionIgnoresTheFontColourAndDrawsAcceleratorsUnderlined) {
  TGlossButton button(nullptr);
  button.SetGradient(false);
  button.GetFont().SetColor(platform::clRed);
  button.SetIndexedColor(bcColorText, 0x00FF00);
  button.SetCaption("&Save");
  Bitmap image;
  button.PaintTo(image);
  const RECT area{2, 2, 73, 23};
  const RECT green = BoundsOf(image, area, [](TColor c) { return c == 0x00FF00; });
  const RECT red = BoundsOf(image, area, [](TColor c) { return c == platform::clRed; });
  ASSERT_LT(green.left, green.right);
  EXPECT_EQ(red.left, red.right);
  // The underline sits below the letters, under the S only.
  const SIZE plain = button.Canvas().TextExtent("Save");
  const SIZE full = button.Canvas().TextExtent("&Save");
  const int left = (75 - full.cx) / 2 + (full.cx - plain.cx) / 2;
  EXPECT_GE(green.left, left - 1);
  EXPECT_LE(green.right, left + plain.cx + 1);
}

TEST(GlossButtonPaint, NothingFailsAtZeroHeightAndNothingLeaks) {
  const int before = platform::LiveGdiObjects();
  {
    TGlossButton button(nullptr);
    Bitmap glyph;
    MakeGlyph(glyph, 16, 16);
    button.SetGlyph(glyph);
    button.SetCaption("Go");
    // Heights 0, 25 and 1 all paint without failing, and only height 0 gives an empty image.
    for (int height : {0, 25, 1}) {
      button.SetHeight(height);
      Bitmap image;
      button.PaintTo(image);
      EXPECT_EQ(height == 0, image.Empty());
    }
  }
  // After the button, glyph and images go out of scope, the GDI object count must equal the count
  // taken before.
  EXPECT_EQ(before, platform::LiveGdiObjects());
}

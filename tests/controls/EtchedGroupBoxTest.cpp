/*
 * Tests TEtchedGroupBox: its defaults, the caption placement from PlaceCaption, the client
 * rectangle, the shaded bevel rows, the gap cut for the caption, the choice of colours, painting
 * when disabled or zero-sized, and repainting from every setter. Most cases paint a box without a
 * window into a bitmap with PaintTo and probe its pixels; the last uses a real window and its
 * update region. Expected shades come from ShadeColor on kSapphire, the face colour that
 * ccSapphire gives.
 */
#include "controls/EtchedGroupBox.h"

#include <gtest/gtest.h>

#include "PixelTools.h"
#include "platform/Form.h"

using namespace controls;
using platform::Bitmap;

namespace {

constexpr TColor kBack = 0x123456;
constexpr TColor kSapphire = 0x985030;

// A captioned box with a 13-pixel font, drawn on its own without a window.
// (Wine measures the empty text 0 pixels high, so the caption makes TH = 13.)
struct Box {
  // Built with no owner, so it has no parent or window and is painted only through PaintTo.
  TEtchedGroupBox box{nullptr};
  Bitmap image;
  Box(int width, int height) {
    box.SetBounds(0, 0, width, height);
    box.GetFont().SetHeight(13);
    box.GetFont().SetColor(platform::clBlack);
    box.SetCustomColor(ccSapphire);
    box.SetBackgroundColor(kBack);
    box.SetCaption("Static IP");
  }
  void Paint() { box.PaintTo(image); }
  TColor At(int x, int y) const { return image.PixelAt(x, y); }
};

}  // namespace

TEST(EtchedGroupBox, StartsWithItsDefaults) {
  TEtchedGroupBox box(nullptr);
  EXPECT_EQ(200, box.Width());
  EXPECT_EQ(40, box.Height());
  EXPECT_EQ("", box.Caption());
  EXPECT_EQ(platform::clBtnFace, box.Color());
  EXPECT_EQ(ccNone, box.CustomColor());
  EXPECT_EQ(btInset, box.BevelType());
  EXPECT_EQ(platform::clBtnFace, box.BackgroundColor());
  EXPECT_EQ(ccNone, box.BackgroundCustomColor());
  EXPECT_EQ(glLeft, box.Layout());
  EXPECT_TRUE(box.ShadowText());
  EXPECT_EQ(2, box.ShadowDepth());
  EXPECT_TRUE(box.Enabled());
  EXPECT_TRUE(box.ParentFont());
}

TEST(EtchedGroupBox, PlacesTheCaptionInSixCasesAndBeyond) {
  struct Case {
    TLayout layout;
    bool shadow;
    int depth;
    int width, textWidth;
    RECT box;
    POINT shadowAt, textAt;
  };
  // W = 240, TW = 40, A = 6, S = 2 unless said otherwise.
  const Case cases[] = {
      {glLeft, false, 2, 240, 40, {4, 0, 52, 12}, {8, 0}, {8, 0}},
      {glLeft, true, 2, 240, 40, {4, 0, 54, 14}, {10, 2}, {8, 0}},
      {glCenter, false, 2, 240, 40, {96, 0, 144, 12}, {100, 0}, {100, 0}},
      {glCenter, true, 2, 240, 40, {96, 0, 146, 14}, {102, 2}, {100, 0}},
      {glRight, false, 2, 240, 40, {188, 0, 236, 12}, {192, 0}, {192, 0}},
      {glRight, true, 2, 240, 40, {186, 0, 236, 14}, {192, 2}, {190, 0}},
      {glLeft, true, 0, 240, 40, {4, 0, 52, 12}, {8, 0}, {8, 0}},
      {glRight, true, -3, 240, 40, {191, 0, 236, 9}, {192, -3}, {195, 0}},
      {glCenter, false, 2, 35, 40, {-6, 0, 42, 12}, {-2, 0}, {-2, 0}},
      {glRight, false, 2, 35, 40, {-17, 0, 31, 12}, {-13, 0}, {-13, 0}},
  };
  // With W = 240 and TW = 40 the plain box is 48 wide (4 + 40 + 4) and 2A = 12 high. It sits at 4
  // on the left, at (240 - 48) / 2 = 96 when centred, and at 240 - 4 - 48 = 188 on the right, with
  // the text 4 in from the box's left. A shadow offsets by the depth and makes the box that much
  // wider and deeper; on the right the box grows leftward, so the text moves to 190. Depth 0 acts
  // as no shadow, and depth -3 shrinks the box. Width 35 centres at -6.5, truncated to -6, and
  // nothing is clamped.
  for (const Case& c : cases) {
    const CaptionPlacement place = PlaceCaption(c.width, c.textWidth, 6, c.layout, c.shadow, c.depth);
    SCOPED_TRACE(testing::Message() << "layout " << int(c.layout) << " shadow " << c.shadow << " depth " << c.depth
                                    << " width " << c.width);
    EXPECT_TRUE(SameRect(c.box, place.box)) << place.box.left << "," << place.box.top << "," << place.box.right
                                            << "," << place.box.bottom;
    EXPECT_EQ(c.shadowAt.x, place.shadow.x);
    EXPECT_EQ(c.shadowAt.y, place.shadow.y);
    EXPECT_EQ(c.textAt.x, place.text.x);
    EXPECT_EQ(c.textAt.y, place.text.y);
  }
}

TEST(EtchedGroupBox, ClientRectComesFromTheCaptionHeight) {
  Box b(240, 103);
  ASSERT_EQ(13, b.box.Canvas().TextHeight("Static IP"));
  // With TH = 13 the client area starts 15 down and keeps 4 pixels from each other side, so 240 by
  // 103 gives (4, 15, 236, 99).
  const RECT client = b.box.ClientRect();
  EXPECT_TRUE(SameRect(RECT{4, 15, 236, 99}, client))
      << client.left << "," << client.top << "," << client.right << "," << client.bottom;
  b.box.SetBounds(0, 0, 6, 10);  // nothing is clamped
  EXPECT_TRUE(SameRect(RECT{4, 15, 2, 6}, b.box.ClientRect()));
}

TEST(EtchedGroupBox, DrawsBandAndBevelRowsInTheirShades) {
  struct Probe {
    int x, y;
    int amount;  // 0: the face itself
    bool insetLightens;
  };
  // W = 240, H = 103, A = 6: the band is rows 0..5, the top side rows 6..9.
  const Probe probes[] = {
      {120, 6, 30, false},  {120, 7, 15, false}, {120, 8, 30, true},  {120, 9, 15, true},
      {0, 50, 30, false},   {1, 50, 15, false},  {2, 50, 30, true},   {3, 50, 15, true},
      {120, 102, 30, true}, {120, 101, 15, true}, {120, 100, 30, false}, {120, 99, 15, false},
      {239, 50, 30, true},  {238, 50, 15, true}, {237, 50, 30, false}, {236, 50, 15, false},
      {0, 6, 30, false},    {239, 6, 30, false}, {120, 10, 0, false},  {4, 98, 0, false},
  };
  // With A = 6 the band is rows 0..5 in the background colour. For btInset, the top and left rows
  // go darker 30, darker 15, lighter 30, lighter 15 from the outside, and the bottom and right go
  // lighter 30, lighter 15, darker 30, darker 15; btOutset swaps lighter and darker. The corners
  // (0, 6) and (239, 6) take the top row's outer shade, and the face fills the inside.
  for (TBevelType type : {btInset, btOutset}) {
    Box b(240, 103);
    b.box.SetBevelType(type);
    b.Paint();
    for (int y = 0; y < 6; ++y) EXPECT_EQ(kBack, b.At(120, y)) << "band row " << y;
    for (const Probe& p : probes) {
      const bool lighten = type == btInset ? p.insetLightens : !p.insetLightens;
      const TColor expected = p.amount ? ShadeColor(kSapphire, p.amount, lighten) : kSapphire;
      EXPECT_EQ(expected, b.At(p.x, p.y)) << "type " << int(type) << " at " << p.x << "," << p.y;
    }
  }
}

TEST(EtchedGroupBox, CutsTheCaptionBoxOutOfTheBevel) {
  struct Case {
    TLayout layout;
    bool shadow;
  };
  const Case cases[] = {{glLeft, false}, {glLeft, true},  {glCenter, false},
                        {glCenter, true}, {glRight, false}, {glRight, true}};
  // The caption shadow is the face darkened by 50: 0x98 - 50 = 0x66, and 0x30 - 50 clamps to 0.
  const TColor shadowColor = ShadeColor(kSapphire, 50, false);
  EXPECT_EQ(0x661E00, shadowColor);
  for (const Case& c : cases) {
    Box b(240, 103);
    b.box.SetLayout(c.layout);
    b.box.SetShadowText(c.shadow);
    b.Paint();
    const int textWidth = b.box.Canvas().TextWidth("Static IP");
    // Placement is worked out again with the measured caption width, so the probes fall just
    // inside and just outside the box.
    const CaptionPlacement place = PlaceCaption(240, textWidth, 6, c.layout, c.shadow, 2);
    SCOPED_TRACE(testing::Message() << "layout " << int(c.layout) << " shadow " << c.shadow);
    // Row 0 is band, row 7 bevel, except inside the box, which is face.
    EXPECT_EQ(kBack, b.At(place.box.left - 1, 0));
    EXPECT_EQ(kSapphire, b.At(place.box.left, 0));
    EXPECT_EQ(kSapphire, b.At(place.box.right - 1, 0));
    EXPECT_EQ(kBack, b.At(place.box.right, 0));
    EXPECT_EQ(ShadeColor(kSapphire, 15, false), b.At(place.box.left - 1, 7));
    EXPECT_EQ(kSapphire, b.At(place.box.left, 7));
    EXPECT_EQ(kSapphire, b.At(place.box.right - 1, 7));
    EXPECT_EQ(ShadeColor(kSapphire, 15, false), b.At(place.box.right, 7));

    // The text (black) and its shadow stay inside their cells.
    const RECT area{0, 0, 240, 20};
    // Finds the bounds of black text pixels and of shadow-coloured pixels in the top 20 rows. The
    // text must stay within its cell, from place.text.x across the text width, and the shadow
    // within its own cell, starting no higher than row 2.
    const RECT text = BoundsOf(b.image, area, [](TColor c) { return c == platform::clBlack; });
    const RECT shade = BoundsOf(b.image, area, [&](TColor c) { return c == shadowColor; });
    ASSERT_LT(text.left, text.right);
    EXPECT_GE(text.left, place.text.x);
    EXPECT_LE(text.right, place.text.x + textWidth);
    if (c.shadow) {
      ASSERT_LT(shade.left, shade.right);
      EXPECT_GE(shade.left, place.shadow.x);
      EXPECT_LE(shade.right, place.shadow.x + textWidth);
      EXPECT_GE(shade.top, 2);
    } else {
      // Without a shadow, no pixel of the shadow colour is expected.
      EXPECT_EQ(shade.left, shade.right);
    }
  }
}

TEST(EtchedGroupBox, EmptyCaptionBandFollowsTheEmptyTextMeasurement) {
  TEtchedGroupBox box(nullptr);
  box.SetBounds(0, 0, 240, 73);
  box.SetBackgroundColor(kBack);
  box.SetColor(0x00C0C0C0);
  Bitmap image;
  box.PaintTo(image);
  // The band height follows the measured height of an empty caption, so it is read here rather
  // than fixed.
  const int a = box.Canvas().TextHeight("") / 2;
  for (int y = 0; y < a; ++y) EXPECT_EQ(kBack, image.PixelAt(120, y));
  // Below the band, the four bevel rows of 0xC0C0C0 take the inset shades 0xA2A2A2, 0xB1B1B1,
  // 0xDEDEDE and 0xCFCFCF, and then the face begins.
  EXPECT_EQ(0xA2A2A2, image.PixelAt(120, a));
  EXPECT_EQ(0xB1B1B1, image.PixelAt(120, a + 1));
  EXPECT_EQ(0xDEDEDE, image.PixelAt(120, a + 2));
  EXPECT_EQ(0xCFCFCF, image.PixelAt(120, a + 3));
  EXPECT_EQ(0xC0C0C0, image.PixelAt(120, a + 4));
}

TEST(EtchedGroupBox, ColoursComeFromTheTableOrTheSystem) {
  Box b(200, 40);
  b.box.SetColor(platform::clRed);
  b.box.SetBackgroundColor(platform::clBtnFace);
  b.Paint();
  // The custom colour wins over Color, so the face is sapphire although Color is red; clBtnFace as
  // background is painted as GetSysColor's value.
  EXPECT_EQ(kSapphire, b.At(150, 20));
  EXPECT_EQ(static_cast<TColor>(::GetSysColor(COLOR_BTNFACE)), b.At(150, 0));
  b.box.SetCustomColor(ccNone);
  b.box.SetBackgroundCustomColor(ccBuffedGold);
  b.Paint();
  // With ccNone the face falls back to Color, and a background custom colour wins over the
  // background colour.
  EXPECT_EQ(platform::clRed, b.At(150, 20));
  EXPECT_EQ(0x0090C8, b.At(150, 0));
}

TEST(EtchedGroupBox, LooksTheSameDisabledAndSurvivesZeroSizes) {
  Box b(120, 50);
  b.box.SetCaption("DNS");
  b.Paint();
  Bitmap disabled;
  // Disabling changes nothing in the picture: every pixel must match the enabled paint.
  b.box.SetEnabled(false);
  b.box.PaintTo(disabled);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 120; ++x) ASSERT_EQ(b.At(x, y), disabled.PixelAt(x, y)) << x << "," << y;
  }
  // A zero width or height leaves the image empty instead of failing.
  for (auto size : {std::pair<int, int>{0, 50}, {120, 0}, {0, 0}}) {
    b.box.SetBounds(0, 0, size.first, size.second);
    Bitmap image;
    b.box.PaintTo(image);
    EXPECT_TRUE(image.Empty());
  }
}

TEST(EtchedGroupBox, EverySetterRepaintsEvenWithTheSameValue) {
  platform::Form form;
  form.SetClientSize(300, 200);
  form.Show();
  auto* box = new TEtchedGroupBox(&form);
  box->SetBounds(10, 10, 240, 103);
  // Handle makes the window, so its update region can be inspected.
  HWND hwnd = box->Handle();
  const std::function<void()> writes[] = {
      [&] { box->SetColor(box->Color()); },
      [&] { box->SetCustomColor(box->CustomColor()); },
      [&] { box->SetBevelType(box->BevelType()); },
      [&] { box->SetBackgroundColor(box->BackgroundColor()); },
      [&] { box->SetBackgroundCustomColor(box->BackgroundCustomColor()); },
      [&] { box->SetCaption(box->Caption()); },
      [&] { box->SetLayout(box->Layout()); },
      [&] { box->SetShadowText(box->ShadowText()); },
      [&] { box->SetShadowDepth(box->ShadowDepth()); },
  };
  int index = 0;
  for (const auto& write : writes) {
    ::ValidateRect(hwnd, nullptr);
    ASSERT_FALSE(::GetUpdateRect(hwnd, nullptr, FALSE));
    write();
    EXPECT_TRUE(::GetUpdateRect(hwnd, nullptr, FALSE)) << "setter " << index;
    ++index;
  }
  EXPECT_EQ(&form, box->Parent());  // the owner became the parent
}

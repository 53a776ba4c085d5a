/*
 * Tests the picture control: decoding a named JPEG or BMP resource into its bitmap, keeping the
 * old picture when a load fails, and painting on its parent form at the top left, centred or
 * stretched. ExpectNear lets each JPEG channel differ by up to 12, while pixels of the BMP glyph
 * are compared exactly.
 */
#include "platform/Image.h"
#include "platform/PlatformError.h"

#include <cstdlib>

#include "FormFixture.h"

using platform::Image;
using platform::TColor;

namespace {

class ImageTest : public FormFixture {};

// JPEG decoders differ in their last bits.
void ExpectNear(TColor actual, int r, int g, int b) {
  // Red is the low byte of a TColor, then green, then blue.
  EXPECT_NEAR(actual & 0xFF, r, 12);
  EXPECT_NEAR((actual >> 8) & 0xFF, g, 12);
  EXPECT_NEAR((actual >> 16) & 0xFF, b, 12);
}

TEST_F(ImageTest, DecodesAJpegOrBmpResourceOnceIntoItsBitmap) {
  Image image(nullptr);
  EXPECT_FALSE(image.HasPicture());
  image.LoadPicture("TEST_BANNER");
  ASSERT_TRUE(image.HasPicture());
  EXPECT_EQ(image.PictureWidth(), 700);
  EXPECT_EQ(image.PictureHeight(), 117);
  ExpectNear(image.Picture().PixelAt(5, 60), 79, 167, 83);
  ExpectNear(image.Picture().PixelAt(690, 110), 12, 64, 25);

  image.LoadPicture("TEST_GLYPH_PICTURE");
  EXPECT_EQ(image.PictureWidth(), 16);
  EXPECT_EQ(image.PictureHeight(), 16);
  EXPECT_EQ(image.Picture().PixelAt(0, 0), platform::RGBColor(255, 0, 255));
  EXPECT_EQ(image.Picture().PixelAt(8, 8), platform::RGBColor(21, 48, 106));
}

TEST_F(ImageTest, AMissingOrUndecodableResourceRaisesAndKeepsThePicture) {
  Image image(nullptr);
  image.LoadPicture("TEST_GLYPH_PICTURE");
  for (const char* name : {"NO_SUCH_PICTURE", "TEST_NOT_A_PICTURE"}) {
    SCOPED_TRACE(name);
    // A missing name and a resource that is no picture both throw, and the 16 by 16 glyph stays in
    // place.
    EXPECT_THROW(image.LoadPicture(name), platform::PlatformError);
    EXPECT_EQ(image.PictureWidth(), 16);
    EXPECT_EQ(image.Picture().PixelAt(8, 8), platform::RGBColor(21, 48, 106));
  }
}

TEST_F(ImageTest, PaintsOnItsParentAtTheTopLeftCentredOrStretched) {
  Build("  Color = clWhite\n"
        "  object Banner: TImage\n    Align = alTop\n    Height = 117\n    Picture = 'TEST_BANNER'\n  end\n"
        "  object Glyph: TImage\n    Left = 100\n    Top = 150\n    Width = 40\n    Height = 30\n"
        "    Picture = 'TEST_GLYPH_PICTURE'\n  end\n");
  Image& banner = Get<Image>("Banner");
  // alTop widens the banner to the form's 400-pixel client width.
  EXPECT_EQ(banner.Width(), 400);
  Image& glyph = Get<Image>("Glyph");
  struct Case {
    bool center, stretch;
    int x, y;  // where glyph pixel (8, 8) lands, relative to the image
  };
  // The glyph is 16 by 16 in a 40 by 30 image. Centred, it starts at (12, 7), so its pixel (8, 8)
  // lands at (20, 15); stretched by 2.5 and 1.875, the same pixel lands at 8 times 2.5 and 8 times
  // 1.875, again (20, 15).
  for (const Case& c : {Case{false, false, 8, 8}, Case{true, false, 20, 15}, Case{false, true, 20, 15}}) {
    SCOPED_TRACE(std::to_string(c.center) + std::to_string(c.stretch));
    glyph.SetCenter(c.center);
    glyph.SetStretch(c.stretch);
    platform::Bitmap shot;
    CaptureClient(form_->WindowHandle(), shot);
    // The banner pixel shows the capture includes these windowless children in every case.
    ExpectNear(shot.PixelAt(5, 60), 79, 167, 83);
    EXPECT_EQ(shot.PixelAt(100 + c.x, 150 + c.y), platform::RGBColor(21, 48, 106));
    // Right of an unstretched glyph the form shows through.
    EXPECT_EQ(shot.PixelAt(139, 179), c.stretch ? platform::RGBColor(255, 0, 255) : platform::clWhite);
  }
}

}  // namespace

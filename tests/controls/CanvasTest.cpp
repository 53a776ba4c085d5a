/*
 * Exercises Bitmap and Canvas on memory bitmaps: which pixels lines, rectangles and text cover,
 * transparent drawing, resizing and copying, Renew putting every DC setting back to a fresh
 * bitmap's, BMP loading and its failures, and whether GDI objects are given back. Pixels are read
 * back through Canvas::Pixel or Bitmap::PixelAt, and both give -1 outside the picture. TColor
 * keeps red in its low byte, as kRed shows.
 */
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using platform::Bitmap;
using platform::Canvas;
using platform::TColor;

namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGreen = 0x00FF00;

// Fills the whole bitmap through its canvas's brush and leaves that brush set to `color`, so later
// brush fills use it unless it is reset.
void Fill(Bitmap& bitmap, TColor color) {
  bitmap.Canvas().Brush().SetColor(color);
  bitmap.Canvas().FillRect(RECT{0, 0, bitmap.Width(), bitmap.Height()});
}

// A 24-bit bottom-up BMP file with pixel (x, y) = colorAt(x, y).
template <typename ColorAt>
std::string WriteBmpFile(const std::string& name, int width, int height, ColorAt colorAt) {
  // The file goes to the temp directory, and the path is returned so the test can load the file
  // and then remove it.
  char dir[MAX_PATH];
  ::GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + name;
  // Each BMP row is padded to a multiple of four bytes: a width of 5 takes 15 bytes and so a
  // stride of 16.
  const int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  // The BMP file signature. The pixel rows start right after the two headers.
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + stride * height;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::vector<unsigned char> rows(stride * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TColor c = colorAt(x, y);
      // Rows are stored bottom-up, so picture row y is written at row height - 1 - y. Within a
      // pixel the bytes go blue, green, red, the reverse of TColor's order.
      unsigned char* p = &rows[(height - 1 - y) * stride + x * 3];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
    }
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
  return path;
}

}  // namespace

TEST(Canvas, LinesCoverTheirStartAndLeaveOutTheirEnd) {
  Bitmap bitmap;
  bitmap.SetSize(10, 10);
  Fill(bitmap, platform::clWhite);
  Canvas& canvas = bitmap.Canvas();
  canvas.Pen().SetColor(kRed);
  // The first line runs from (1, 8) up to (1, 1) and the second from (1, 1) to (6, 1). Each paints
  // its start point but not its end, so (1, 1) is red as the start of the second line while (6, 1)
  // stays white.
  canvas.MoveTo(1, 8);
  canvas.LineTo(1, 1);
  canvas.LineTo(6, 1);
  EXPECT_EQ(6, canvas.PenPos().x);
  struct Probe {
    int x, y;
    TColor color;
  };
  const Probe probes[] = {{1, 8, kRed}, {1, 2, kRed}, {1, 1, kRed}, {5, 1, kRed},
                          {6, 1, platform::clWhite}, {1, 9, platform::clWhite}, {0, 1, platform::clWhite}};
  for (const Probe& p : probes) EXPECT_EQ(p.color, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
  // A coordinate past the right edge, or a negative one, reads as -1.
  EXPECT_EQ(-1, canvas.Pixel(10, 0));
  EXPECT_EQ(-1, bitmap.PixelAt(-1, 0));
}

TEST(Canvas, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Bitmap bitmap;
  bitmap.SetSize(8, 8);
  Fill(bitmap, platform::clWhite);
  Canvas& canvas = bitmap.Canvas();
  canvas.Pen().SetColor(kBlue);
  canvas.Brush().SetColor(kGreen);
  // Right and bottom are exclusive: an 8 by 6 rectangle outlines up to (7, 5) and leaves row 6
  // untouched.
  canvas.Rectangle(0, 0, 8, 6);
  EXPECT_EQ(kBlue, canvas.Pixel(0, 0));
  EXPECT_EQ(kBlue, canvas.Pixel(7, 5));
  EXPECT_EQ(kGreen, canvas.Pixel(3, 3));
  EXPECT_EQ(platform::clWhite, canvas.Pixel(3, 6));

  // With a clear brush, Rectangle draws only its outline, so the green inside left by the first
  // rectangle still shows.
  canvas.Brush().SetStyle(platform::bsClear);
  canvas.Pen().SetColor(kRed);
  canvas.Rectangle(2, 2, 6, 6);
  EXPECT_EQ(kRed, canvas.Pixel(2, 2));
  EXPECT_EQ(kGreen, canvas.Pixel(3, 3));
  canvas.FillRect(RECT{0, 0, 8, 8});  // a clear brush fills nothing
  EXPECT_EQ(kGreen, canvas.Pixel(3, 3));

  canvas.Brush().SetStyle(platform::bsSolid);
  canvas.Brush().SetColor(platform::clBtnFace);
  canvas.FillRect(RECT{1, 1, 3, 3});
  // A system colour set on the brush is painted as its resolved RGB value.
  EXPECT_EQ(platform::ColorToRGB(platform::clBtnFace), canvas.Pixel(2, 2));
}

TEST(Canvas, TextUsesFontColourAndBrushForItsCells) {
  Bitmap bitmap;
  bitmap.SetSize(80, 30);
  Fill(bitmap, platform::clWhite);
  Canvas& canvas = bitmap.Canvas();
  canvas.Font().SetHeight(-13);
  const SIZE size = canvas.TextExtent("Save");
  EXPECT_GT(size.cx, 10);
  EXPECT_GT(size.cy, 10);
  // TextWidth must match TextExtent's width, and a longer string must measure wider.
  EXPECT_EQ(size.cx, canvas.TextWidth("Save"));
  EXPECT_GT(canvas.TextWidth("Save Save"), size.cx);

  canvas.Brush().SetColor(kGreen);
  canvas.Font().SetColor(kRed);
  // With a solid brush, TextOut paints the cell behind the text. The test expects over a third of
  // the cell to be green, some red glyph pixels, and nothing changed past the cell.
  canvas.TextOut(0, 0, "Save");
  int red = 0, green = 0;
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      const TColor c = canvas.Pixel(x, y);
      red += c == kRed;
      green += c == kGreen;
    }
  }
  EXPECT_GT(red, 10);
  EXPECT_GT(green, size.cx * size.cy / 3);
  EXPECT_EQ(platform::clWhite, canvas.Pixel(size.cx + 1, 1));

  // With a clear brush, DrawText paints no background, so no green may appear in its rectangle,
  // only text over the white.
  canvas.Brush().SetStyle(platform::bsClear);
  RECT rect{40, 0, 80, 30};
  EXPECT_GT(canvas.DrawText("Ab", rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER), 0);
  bool anyText = false;
  for (int y = 0; y < 30; ++y) {
    for (int x = 40; x < 80; ++x) {
      const TColor c = canvas.Pixel(x, y);
      EXPECT_NE(kGreen, c);
      anyText = anyText || c != platform::clWhite;
    }
  }
  EXPECT_TRUE(anyText);
}

TEST(Canvas, DrawCopiesBitmapsAndLeavesOutTheTransparentColour) {
  Bitmap glyph;
  glyph.SetSize(4, 4);
  Fill(glyph, kRed);
  glyph.Canvas().Brush().SetColor(kBlue);
  glyph.Canvas().FillRect(RECT{1, 1, 3, 3});

  Bitmap target;
  target.SetSize(10, 10);
  Fill(target, kGreen);
  // A plain Draw copies every pixel of the glyph, its red border included.
  target.Canvas().Draw(2, 2, glyph);
  EXPECT_EQ(kRed, target.PixelAt(2, 2));
  EXPECT_EQ(kBlue, target.PixelAt(3, 3));
  EXPECT_EQ(kGreen, target.PixelAt(6, 6));

  Fill(target, kGreen);
  // With transparency on, pixels of the transparent colour are left out and the target's green
  // shows through.
  glyph.SetTransparent(true);
  glyph.SetTransparentColor(kRed);
  target.Canvas().Draw(2, 2, glyph);
  EXPECT_EQ(kGreen, target.PixelAt(2, 2));
  EXPECT_EQ(kBlue, target.PixelAt(3, 3));
  EXPECT_EQ(kGreen, target.PixelAt(5, 5));

  // clDefault takes the bottom-left pixel as transparent.
  glyph.SetTransparentColor(platform::clDefault);
  // The glyph's bottom-left pixel (0, 3) lies in its red border, so red is the colour taken.
  EXPECT_EQ(kRed, glyph.EffectiveTransparentColor());
}

TEST(Bitmap, ResizeKeepsWhatFitsAndAssignCopies) {
  Bitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  Canvas& canvas = bitmap.Canvas();  // made before the picture, still valid after
  // A bitmap with only a width set is still empty; both sides must be nonzero.
  bitmap.SetWidth(6);
  EXPECT_TRUE(bitmap.Empty());
  bitmap.SetHeight(5);
  EXPECT_FALSE(bitmap.Empty());
  canvas.Brush().SetColor(kBlue);
  canvas.FillRect(RECT{0, 0, 6, 5});
  // Resizing to 8 by 3 keeps the overlapping 6 by 3 of blue and starts the new columns at 0.
  bitmap.SetSize(8, 3);
  EXPECT_EQ(kBlue, bitmap.PixelAt(5, 2));
  EXPECT_EQ(0, bitmap.PixelAt(7, 2));
  // The canvas taken before any picture existed still draws on the resized picture.
  canvas.FillRect(RECT{0, 0, 8, 3});
  EXPECT_EQ(kBlue, canvas.Pixel(7, 2));

  bitmap.SetTransparent(true);
  bitmap.SetTransparentColor(kRed);
  Bitmap copy;
  // Assign copies the size, the pixels and the transparency settings; assigning an empty bitmap
  // makes the copy empty.
  copy.Assign(bitmap);
  EXPECT_EQ(8, copy.Width());
  EXPECT_EQ(3, copy.Height());
  EXPECT_EQ(kBlue, copy.PixelAt(7, 2));
  EXPECT_TRUE(copy.Transparent());
  EXPECT_EQ(kRed, copy.TransparentColor());
  Bitmap empty;
  copy.Assign(empty);
  EXPECT_TRUE(copy.Empty());
}

// What a paint leaves on a bitmap that is kept for the next one: every
// setting of the canvas and its DC that drawing can change.
void PaintCarelessly(Bitmap& bitmap) {
  Canvas& canvas = bitmap.Canvas();
  canvas.Brush().SetColor(kRed);
  canvas.FillRect(RECT{0, 0, bitmap.Width(), bitmap.Height()});
  canvas.Pen().SetColor(kBlue);
  canvas.Pen().SetWidth(3);
  canvas.Brush().SetStyle(platform::bsClear);
  canvas.Font().SetStyle(platform::fsBold);
  canvas.Font().SetColor(kGreen);
  canvas.TextOut(1, 1, "x");
  canvas.Rectangle(0, 0, 4, 4);
  canvas.MoveTo(5, 5);
  // These settings are changed straight on the DC, outside the canvas's pen, brush and font: text
  // alignment, mix mode, stretch mode, origin, and a clip that leaves only the top-left 2 by 2
  // drawable.
  HDC dc = canvas.Handle();
  ::SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
  ::SetROP2(dc, R2_XORPEN);
  ::SetStretchBltMode(dc, HALFTONE);
  ::SetViewportOrgEx(dc, 2, 3, nullptr);
  ::IntersectClipRect(dc, 0, 0, 2, 2);
}

TEST(Bitmap, RenewStartsOverAsANewBitmapOfThatSize) {
  // Each entry reads one DC setting as a number, so a fresh bitmap's DC and the renewed one can be
  // compared setting by setting.
  struct State {
    const char* what;
    long (*read)(HDC);
  };
  const State states[] = {
      {"text colour", [](HDC dc) { return static_cast<long>(::GetTextColor(dc)); }},
      {"background colour", [](HDC dc) { return static_cast<long>(::GetBkColor(dc)); }},
      {"background mode", [](HDC dc) { return static_cast<long>(::GetBkMode(dc)); }},
      {"text alignment", [](HDC dc) { return static_cast<long>(::GetTextAlign(dc)); }},
      {"mix mode", [](HDC dc) { return static_cast<long>(::GetROP2(dc)); }},
      {"stretch mode", [](HDC dc) { return static_cast<long>(::GetStretchBltMode(dc)); }},
      {"origin", [](HDC dc) { POINT p; ::GetViewportOrgEx(dc, &p); return p.x * 1000L + p.y; }},
      {"position", [](HDC dc) { POINT p; ::GetCurrentPositionEx(dc, &p); return p.x * 1000L + p.y; }},
      {"clipping", [](HDC dc) { RECT r; ::GetClipBox(dc, &r); return r.right * 1000L + r.bottom; }},
      {"pen", [](HDC dc) { return static_cast<long>(reinterpret_cast<INT_PTR>(::GetCurrentObject(dc, OBJ_PEN))); }},
      {"brush", [](HDC dc) { return static_cast<long>(reinterpret_cast<INT_PTR>(::GetCurrentObject(dc, OBJ_BRUSH))); }},
      {"font", [](HDC dc) { return static_cast<long>(reinterpret_cast<INT_PTR>(::GetCurrentObject(dc, OBJ_FONT))); }},
  };

  // The first size equals the painted bitmap's 8 by 6 and the second differs, so both the kept and
  // the replaced picture are covered.
  for (const SIZE size : {SIZE{8, 6}, SIZE{12, 4}}) {
    Bitmap fresh;
    fresh.SetSize(size.cx, size.cy);
    Bitmap bitmap;
    bitmap.SetSize(8, 6);
    PaintCarelessly(bitmap);
    const HBITMAP picture = bitmap.Handle();
    bitmap.Renew(size.cx, size.cy);
    EXPECT_EQ(size.cx, bitmap.Width());
    EXPECT_EQ(size.cy, bitmap.Height());
    // The picture's memory is kept while the size stays.
    EXPECT_EQ(size.cx == 8, bitmap.Handle() == picture);
    // Renew clears every pixel to black, as a newly sized bitmap has.
    for (int y = 0; y < size.cy; ++y) {
      for (int x = 0; x < size.cx; ++x) ASSERT_EQ(platform::clBlack, bitmap.PixelAt(x, y)) << x << "," << y;
    }
    Canvas& canvas = bitmap.Canvas();
    // The pen, brush and font must equal default-constructed ones; the font is compared field by
    // field through its LOGFONTA.
    EXPECT_TRUE(canvas.Pen() == platform::Pen());
    EXPECT_TRUE(canvas.Brush() == platform::Brush());
    const LOGFONTA font = canvas.Font().LogFont();
    const LOGFONTA plain = platform::Font().LogFont();
    EXPECT_EQ(0, std::memcmp(&plain, &font, sizeof font));
    for (const State& state : states) {
      EXPECT_EQ(state.read(fresh.DC()), state.read(canvas.Handle())) << state.what;
    }
    // A fill with the canvas's own brush paints again.
    canvas.FillRect(RECT{0, 0, size.cx, size.cy});
    // The far corner turning white shows that the default brush paints white and that neither the
    // 2 by 2 clip nor the shifted origin remains.
    EXPECT_EQ(platform::clWhite, bitmap.PixelAt(size.cx - 1, size.cy - 1));
  }
}

TEST(Bitmap, LoadsBmpFilesAndReportsFailures) {
  // A 5 by 3 picture with a red top-left pixel, a blue bottom row and green elsewhere, so reading
  // those spots back checks both the bottom-up row order and the byte order.
  const std::string path = WriteBmpFile("zalt-canvas-test.bmp", 5, 3, [](int x, int y) {
    return x == 0 && y == 0 ? kRed : (y == 2 ? kBlue : kGreen);
  });
  Bitmap bitmap;
  bitmap.LoadFromFile(path);
  EXPECT_EQ(5, bitmap.Width());
  EXPECT_EQ(3, bitmap.Height());
  EXPECT_EQ(kRed, bitmap.PixelAt(0, 0));
  EXPECT_EQ(kGreen, bitmap.PixelAt(4, 1));
  EXPECT_EQ(kBlue, bitmap.PixelAt(2, 2));
  std::remove(path.c_str());

  // The file has been removed by now, so this load must throw, as must loading a resource name the
  // module lacks.
  EXPECT_THROW(bitmap.LoadFromFile(path), platform::PlatformError);
  EXPECT_THROW(bitmap.LoadFromResource(::GetModuleHandleA(nullptr), "NO_SUCH_GLYPH"), platform::PlatformError);
  EXPECT_EQ(5, bitmap.Width());  // a failed load leaves the picture as it was
}

TEST(Canvas, OwnsEverythingItMakesAndRestoresTheDC) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
  const HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
  const HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
  // Takes the live GDI object count before 50 rounds that each make pens, brushes, fonts and a
  // bitmap; afterwards the count must be the same.
  const int before = platform::LiveGdiObjects();
  for (int i = 0; i < 50; ++i) {
    Canvas canvas(dc);
    canvas.Pen().SetColor(i);
    canvas.LineTo(3, 3);
    canvas.Pen().SetColor(i + 1);
    canvas.Pen().SetStyle(platform::psDot);
    canvas.LineTo(5, 5);
    canvas.Brush().SetColor(i);
    canvas.Rectangle(0, 0, 4, 4);
    canvas.Font().SetHeight(-12 - i % 3);
    canvas.TextOut(0, 0, "x");
    canvas.Font().SetQuality(ANTIALIASED_QUALITY);
    canvas.TextWidth("x");
    Bitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.Canvas().TextOut(0, 0, "y");
    canvas.Draw(0, 0, bitmap);
  }
  EXPECT_EQ(before, platform::LiveGdiObjects());
  // Once each Canvas is destroyed, the DC must again hold the pen, brush and font it held before
  // the first canvas.
  EXPECT_EQ(pen, ::GetCurrentObject(dc, OBJ_PEN));
  EXPECT_EQ(brush, ::GetCurrentObject(dc, OBJ_BRUSH));
  EXPECT_EQ(font, ::GetCurrentObject(dc, OBJ_FONT));
  ::DeleteDC(dc);
}

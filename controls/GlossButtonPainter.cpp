#include "controls/GlossButtonPainter.h"

#include <cmath>

namespace controls {

namespace {

constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;

int Channel(TColor color, int shift) { return (static_cast<std::uint32_t>(color) >> shift) & 0xFF; }

// nearbyint in the default rounding mode takes a half to the even neighbour.
int Round(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

GlyphAndCaption PlaceGlyphAndCaption(int width, int height, SIZE text, SIZE glyph, TButtonLayout layout,
                                     int spacing, bool captionEmpty, bool down) {
  const int tw = text.cx;
  const int th = text.cy;
  int tx = (width - tw) / 2;
  int ty = (height - th) / 2;
  int gx = 0;
  int gy = 0;
  const int gw = glyph.cx;
  const int gh = glyph.cy;
  const int s = spacing;
  if (gw > 0 && gh > 0) {
    switch (layout) {
      case blGlyphLeft:
        gx = tx - gw / 2;
        gy = (height - gh) / 2;
        tx += gw / 2;
        if (!captionEmpty) {
          gx = gx - s / 2 - s % 2;
          tx += s / 2;
        }
        break;
      case blGlyphRight:
        gx = tx + tw - gw / 2;
        gy = (height - gh) / 2;
        tx -= gw / 2;
        if (!captionEmpty) {
          gx = gx + s / 2 + s % 2;
          tx -= s / 2;
        }
        break;
      case blGlyphTop:
        gx = (width - gw) / 2;
        gy = ty - gh / 2 - gh % 2;
        ty += gh / 2;
        if (!captionEmpty) {
          gy = gy - s / 2 - s % 2;
          ty += s / 2;
        }
        break;
      case blGlyphBottom:
        gx = (width - gw) / 2;
        gy = ty + th - gh / 2;
        ty -= gh / 2;
        if (!captionEmpty) {
          gy = gy + s / 2 + s % 2;
          ty -= s / 2;
        }
        break;
    }
    if (down) {
      ++gx;
      ++gy;
    }
  }
  if (down) {
    ++tx;
    ++ty;
  }
  return GlyphAndCaption{POINT{gx, gy}, RECT{tx, ty, tx + tw, ty + th}};
}

void DrawGradient(platform::Canvas& canvas, const RECT& rect, TColor start, TColor end) {
  const int h = rect.bottom - rect.top;
  if (h < 0) return;
  double red = Channel(start, 0);
  double green = Channel(start, 8);
  double blue = Channel(start, 16);
  const double redStep = h == 0 ? 0.0 : (Channel(end, 0) - red) / h;
  const double greenStep = h == 0 ? 0.0 : (Channel(end, 8) - green) / h;
  const double blueStep = h == 0 ? 0.0 : (Channel(end, 16) - blue) / h;
  for (int y = 0; y <= h; ++y) {
    canvas.Pen().SetColor(platform::RGBColor(Round(red), Round(green), Round(blue)));
    canvas.MoveTo(rect.left, rect.top + y);
    canvas.LineTo(rect.right, rect.top + y);
    red += redStep;
    green += greenStep;
    blue += blueStep;
  }
}

void PaintGlossButton(platform::Canvas& canvas, const GlossButtonLook& look) {
  const int w = look.width;
  const int h = look.height;
  const ButtonColors& colors = look.colors;

  canvas.Brush().SetStyle(platform::bsSolid);
  canvas.Brush().SetColor(colors.face);
  canvas.Rectangle(0, 0, w, h);
  if (look.gradient) DrawGradient(canvas, RECT{0, 0, w, h}, colors.face, colors.grad);

  if (look.font) canvas.Font().Assign(*look.font);
  canvas.Font().SetColor(colors.text);
  const SIZE text = canvas.TextExtent(look.caption);

  const bool hasGlyph = look.glyph && !look.glyph->Empty();
  const SIZE glyphSize = hasGlyph ? SIZE{look.glyph->Width(), look.glyph->Height()} : SIZE{0, 0};
  GlyphAndCaption place =
      PlaceGlyphAndCaption(w, h, text, glyphSize, look.layout, look.spacing, look.caption.empty(), look.down);
  if (hasGlyph) {
    look.glyph->SetTransparentColor(look.glyph->PixelAt(0, 0));
    look.glyph->SetTransparent(look.transparentGlyph);
    canvas.Draw(place.glyph.x, place.glyph.y, *look.glyph);
  }

  if (!look.caption.empty()) {
    canvas.Brush().SetStyle(platform::bsClear);
    canvas.DrawText(look.caption, place.caption, kCaptionFormat);
  }

  canvas.Pen().SetStyle(platform::psSolid);
  canvas.Pen().SetColor(colors.border);
  canvas.Brush().SetStyle(platform::bsClear);
  canvas.Rectangle(0, 0, w, h);

  if (look.ctl3D) {
    canvas.Pen().SetColor(colors.light);
    canvas.MoveTo(1, h - 2);
    canvas.LineTo(1, 1);
    canvas.LineTo(w - 1, 1);
    canvas.Pen().SetColor(colors.dark);
    canvas.MoveTo(w - 2, 1);
    canvas.LineTo(w - 2, h - 2);
    canvas.LineTo(1, h - 2);
  }

  if (look.focused) {
    canvas.Pen().SetColor(look.focusRectColor);
    canvas.Brush().SetStyle(platform::bsClear);
    canvas.Rectangle(3, 3, w - 3, h - 3);
  }
}

}  // namespace controls

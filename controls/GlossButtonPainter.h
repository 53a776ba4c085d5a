#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Font.h"

namespace controls {

using platform::TColor;

enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The six colours of one look of the button.
struct ButtonColors {
  TColor face;
  TColor grad;
  TColor light;
  TColor dark;
  TColor border;
  TColor text;
};

// Everything one paint of a gloss button reads.
struct GlossButtonLook {
  int width = 0;
  int height = 0;
  ButtonColors colors{};
  TColor focusRectColor = 0;
  bool down = false;
  bool focused = false;
  bool gradient = false;
  bool ctl3D = false;
  bool transparentGlyph = false;
  TButtonLayout layout = blGlyphLeft;
  int spacing = 0;
  std::string caption;
  const platform::Font* font = nullptr;
  // Its transparent colour and flag are set anew on every paint.
  platform::Bitmap* glyph = nullptr;
};

struct GlyphAndCaption {
  POINT glyph;
  RECT caption;
};

// Where glyph and caption go on a width x height button, for a caption of
// the measured size and a glyph of the given size (0 x 0 for none).
GlyphAndCaption PlaceGlyphAndCaption(int width, int height, SIZE text, SIZE glyph, TButtonLayout layout,
                                     int spacing, bool captionEmpty, bool down);

// Horizontal lines from the start colour at the top to one step short of the
// end colour at the bottom; channels are the raw bytes of the values.
void DrawGradient(platform::Canvas& canvas, const RECT& rect, TColor start, TColor end);

// Draws the whole button onto a canvas of the look's size.
void PaintGlossButton(platform::Canvas& canvas, const GlossButtonLook& look);

}  // namespace controls

/*
 * Implements the etched group box. Each setter stores its value and invalidates. Paint resolves
 * the face and band colours, letting a custom colour other than ccNone win over the TColor, then
 * fills the band above half the caption's height and the face below it. It then draws eight shaded
 * one-pixel bevel paths and cuts a caption box into the top edge for an optional shadow and the
 * text. PlaceCaption works out the caption geometry from plain numbers, without a canvas, and
 * SetProperty maps form-description names onto the setters, passing names it does not know to
 * CustomControl.
 */
#include "controls/EtchedGroupBox.h"

#include "controls/EnumProperty.h"

namespace controls {

namespace {

// Listed in TCustomColor order, so the ordinal EnumFromValue returns for a name is the enum value
// itself.
const std::initializer_list<const char*> kCustomColorNames = {
    "ccLeather",   "ccOldGold",  "ccBuffedGold", "ccBottleGreen",  "ccEmerald", "ccGlass",    "ccNight",
    "ccGirder",    "ccBrushedSteel", "ccTwilight", "ccSapphire",   "ccSky",     "ccRoyalPurple", "ccShadows",
    "ccPastels",   "ccRoyal",    "ccRuby",       "ccRose",         "ccAquaMarine", "ccTeal",  "ccManuscript",
    "ccChocolate", "ccMoss",     "ccLichen",     "ccNone"};

// The eight one-pixel paths of the bevel, outside in. A top-left path runs
// up the left side and along the top, a bottom-right one along the bottom
// and up the right side; `inset` is its distance from the edges.
struct BevelPath {
  bool topLeft;
  int inset;
  int amount;
  bool lightenWhenInset;
};
// Each entry's lighten flag holds for btInset; Paint inverts it for btOutset, which swaps light
// and dark sides.
constexpr BevelPath kBevelPaths[] = {
    {true, 0, 30, false},  {true, 1, 15, false}, {false, 1, 30, true}, {false, 2, 15, true},
    {true, 2, 30, true},   {true, 3, 15, true},  {false, 3, 30, false}, {false, 4, 15, false},
};

// Cuts toward zero: Half(15) is 7 and Half(-5) is -2, so a caption wider than the box centres at a
// negative x.
int Half(int value) { return static_cast<int>(TruncToInt(value / 2.0L)); }

TColor ResolveColor(TCustomColor custom, TColor color) {
  return custom == ccNone ? SystemColorToRGB(color) : CustomColorToRGB(custom);
}

}  // namespace

CaptionPlacement PlaceCaption(int width, int textWidth, int bandHeight, TLayout layout, bool shadowText,
                              int shadowDepth) {
  const int s = shadowText ? shadowDepth : 0;
  int x = 8;
  // Centred: a width of 240 and a text width of 100 give x = 70.
  if (layout == glCenter) x = Half(width - textWidth);
  // Right-aligned: width 240, text 100 and a shadow depth of 2 give x = 240 - 100 - 8 - 2 = 130.
  if (layout == glRight) x = width - textWidth - 8 - s;
  // With x = 8, text 100, band 7 and shadow 2 this gives the box {4, 0, 114, 16}, the shadow at
  // (10, 2) and the text at (8, 0).
  return CaptionPlacement{RECT{x - 4, 0, x + textWidth + s + 4, 2 * bandHeight + s}, POINT{x + s, s}, POINT{x, 0}};
}

TEtchedGroupBox::TEtchedGroupBox(platform::Component* owner) : CustomControl(owner) {
  // A parent is set only when the owner is itself a windowed control.
  if (auto* parent = dynamic_cast<platform::WinControl*>(owner)) SetParent(parent);
  // Keeps the current position and sets only the default size of 200 by 40.
  SetBounds(Left(), Top(), 200, 40);
  caption_.clear();
  SetColor(platform::clBtnFace);
  SetCustomColor(ccNone);
  SetBevelType(btInset);
  SetBackgroundColor(platform::clBtnFace);
  SetBackgroundCustomColor(ccNone);
  SetLayout(glLeft);
  SetShadowText(true);
  SetShadowDepth(2);
}

TEtchedGroupBox::~TEtchedGroupBox() = default;

// Every setter repaints, also when the value stays the same.
void TEtchedGroupBox::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

void TEtchedGroupBox::SetCustomColor(TCustomColor color) {
  customColor_ = color;
  Invalidate();
}

void TEtchedGroupBox::SetBevelType(TBevelType type) {
  bevelType_ = type;
  Invalidate();
}

void TEtchedGroupBox::SetBackgroundColor(TColor color) {
  backgroundColor_ = color;
  Invalidate();
}

void TEtchedGroupBox::SetBackgroundCustomColor(TCustomColor color) {
  backgroundCustomColor_ = color;
  Invalidate();
}

void TEtchedGroupBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  Invalidate();
}

void TEtchedGroupBox::SetLayout(TLayout layout) {
  layout_ = layout;
  Invalidate();
}

void TEtchedGroupBox::SetShadowText(bool shadow) {
  shadowText_ = shadow;
  Invalidate();
}

void TEtchedGroupBox::SetShadowDepth(int depth) {
  shadowDepth_ = depth;
  Invalidate();
}

RECT TEtchedGroupBox::ClientRect() const {
  platform::Canvas& canvas = Canvas();
  canvas.Font().Assign(GetFont());
  const int textHeight = canvas.TextHeight(caption_);
  // Unlike the band, which is half the caption's height, the client area starts a full text height
  // plus 2 below the top.
  return RECT{4, textHeight + 2, Width() - 4, Height() - 4};
}

void TEtchedGroupBox::Paint() {
  platform::Canvas& canvas = Canvas();
  const int w = Width();
  const int h = Height();
  const TColor face = ResolveColor(customColor_, color_);
  const TColor back = ResolveColor(backgroundCustomColor_, backgroundColor_);

  canvas.Font().Assign(GetFont());
  // The bevel's top edge runs at y = a; a caption 15 pixels high gives a = 7.
  const int a = Half(canvas.TextHeight(caption_));

  canvas.Brush().SetColor(face);
  // The face is filled first and the band over it, so the band covers rows 0 to a - 1.
  canvas.FillRect(RECT{0, a, w, h});
  canvas.Brush().SetColor(back);
  canvas.FillRect(RECT{0, 0, w, a});

  for (const BevelPath& path : kBevelPaths) {
    const bool lighten = bevelType_ == btInset ? path.lightenWhenInset : !path.lightenWhenInset;
    canvas.Pen().SetColor(ShadeColor(face, path.amount, lighten));
    const int n = path.inset;
    // Every path starts at the bottom-left point for its inset and ends at the top-right one; it
    // gets there up the left side and across the top, or across the bottom and up the right side.
    canvas.MoveTo(n, h - n);
    if (path.topLeft) {
      canvas.LineTo(n, a + n);
    } else {
      canvas.LineTo(w - n, h - n);
    }
    canvas.LineTo(w - n, a + n);
  }

  // Without a caption, no box is cut into the bevel.
  if (caption_.empty()) return;
  canvas.Font().Assign(GetFont());
  canvas.Brush().SetColor(face);
  const CaptionPlacement place =
      PlaceCaption(w, canvas.TextWidth(caption_), a, layout_, shadowText_, shadowDepth_);
  canvas.FillRect(place.box);
  if (shadowText_) {
    canvas.Brush().SetStyle(platform::bsClear);
    // The shadow is the face darkened by 50, drawn with a clear brush so the face box shows
    // through its gaps.
    canvas.Font().SetColor(ShadeColor(face, 50, false));
    canvas.Font().SetQuality(ANTIALIASED_QUALITY);
    canvas.TextOut(place.shadow.x, place.shadow.y, caption_);
    // Restores the text colour after the shadow, resolving a system colour to RGB.
    canvas.Font().SetColor(SystemColorToRGB(GetFont().Color()));
  }
  canvas.Font().SetQuality(ANTIALIASED_QUALITY);
  canvas.TextOut(place.text.x, place.text.y, caption_);
}

// Enumerated properties accept either a name or a plain ordinal; an unknown name throws
// PlatformError from EnumFromValue. Returns true for each property handled here.
bool TEtchedGroupBox::SetProperty(const std::string& name, const platform::PropertyValue& value) {
  if (name == "Color") {
    SetColor(platform::ColorFromValue(value));
  } else if (name == "CustomColor") {
    SetCustomColor(static_cast<TCustomColor>(EnumFromValue(value, kCustomColorNames)));
  } else if (name == "BevelType") {
    SetBevelType(static_cast<TBevelType>(EnumFromValue(value, {"btInset", "btOutset"})));
  } else if (name == "BackgroundColor") {
    SetBackgroundColor(platform::ColorFromValue(value));
  } else if (name == "BackgroundCustomColor") {
    SetBackgroundCustomColor(static_cast<TCustomColor>(EnumFromValue(value, kCustomColorNames)));
  } else if (name == "Caption") {
    SetCaption(value.AsString());
  } else if (name == "Layout") {
    SetLayout(static_cast<TLayout>(EnumFromValue(value, {"glLeft", "glCenter", "glRight"})));
  } else if (name == "ShadowText") {
    SetShadowText(value.AsBool());
  } else if (name == "ShadowDepth") {
    SetShadowDepth(value.AsInt());
  } else {
    return CustomControl::SetProperty(name, value);
  }
  return true;
}

}  // namespace controls

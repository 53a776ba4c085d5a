/*
 * A custom control that flips stateOn_ on each click and paints the matching bitmap centred over
 * its background colour. Both glyphs load from the running module's resources.
 */
#include "platform/Switch.h"

namespace platform {

Switch::Switch(Component* owner) : CustomControl(owner) {
  width_ = 50;
  height_ = 60;
  parentColor_ = true;
}

void Switch::SetStateOn(bool on) {
  if (on == stateOn_) return;
  stateOn_ = on;
  Invalidate();
}

void Switch::LoadGlyph(Bitmap& glyph, const std::string& resourceName) {
  glyph.LoadFromResource(::GetModuleHandleA(nullptr), resourceName);
  glyph.SetTransparent(true);
  glyph.SetTransparentColor(glyph.PixelAt(0, 0));
  Invalidate();
}

void Switch::SetGlyphOn(const std::string& resourceName) { LoadGlyph(glyphOn_, resourceName); }

void Switch::SetGlyphOff(const std::string& resourceName) { LoadGlyph(glyphOff_, resourceName); }

void Switch::Click() {
  // The state flips before the base Click runs, so an OnClick handler already sees the new state.
  SetStateOn(!stateOn_);
  CustomControl::Click();
}

void Switch::Paint() {
  platform::Canvas& canvas = Canvas();
  canvas.Brush().SetColor(color_);
  canvas.FillRect(RECT{0, 0, width_, height_});
  const Bitmap& glyph = stateOn_ ? glyphOn_ : glyphOff_;
  // For example, a 50×60 control with a 32×32 glyph draws it at (9, 14).
  canvas.Draw((width_ - glyph.Width()) / 2, (height_ - glyph.Height()) / 2, glyph);
}

bool Switch::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "GlyphOn") {
    SetGlyphOn(value.AsString());
  } else if (name == "GlyphOff") {
    SetGlyphOff(value.AsString());
  } else if (name == "StateOn") {
    SetStateOn(value.AsBool());
  } else {
    return CustomControl::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

#pragma once

#include <string>

#include "platform/Bitmap.h"
#include "platform/CustomControl.h"

namespace platform {

// A two-state switch with a window, showing one of two pictures (BMP
// resources whose top-left pixel's colour is see-through). A click turns it
// over and then runs OnClick; setting the state runs nothing.
class Switch : public CustomControl {
 public:
  explicit Switch(Component* owner);

  bool StateOn() const { return stateOn_; }
  void SetStateOn(bool on);
  // Raise PlatformError for a missing resource.
  void SetGlyphOn(const std::string& resourceName);
  void SetGlyphOff(const std::string& resourceName);
  const Bitmap& GlyphOn() const { return glyphOn_; }
  const Bitmap& GlyphOff() const { return glyphOff_; }

  void Click() override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  void Paint() override;

 private:
  void LoadGlyph(Bitmap& glyph, const std::string& resourceName);

  bool stateOn_ = false;
  Bitmap glyphOn_;
  Bitmap glyphOff_;
};

}  // namespace platform

#pragma once

#include <windows.h>

#include <string>

#include "platform/Alignment.h"
#include "platform/WinControl.h"

namespace platform {

enum class Bevel { None, Raised, Lowered };

// A container with a window: fills itself with its colour, draws its outer
// bevel and its caption (none when empty), then its children without windows.
class Panel : public WinControl {
 public:
  explicit Panel(Component* owner);

  Bevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(Bevel bevel);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);

  // Aligned children stay inside the bevel.
  RECT ClientRect() const override;

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  void ComposeImage(Bitmap& image) override;

 private:
  Bevel bevelOuter_ = Bevel::Raised;
  Alignment alignment_ = Alignment::Center;
};

}  // namespace platform

#pragma once

#include <windows.h>

#include <string>

#include "platform/WinControl.h"

namespace platform {

// A container that scrolls its children up and down when they need more
// height than it has: a vertical scroll bar shows then, and the wheel over
// any child scrolls too. Children aligned to the top stack in the scrolled
// area, so they keep their own heights.
class ScrollBox : public WinControl {
 public:
  explicit ScrollBox(Component* owner);

  // Pixels of one line of the scroll bar's arrows and of the wheel.
  int Increment() const { return increment_; }
  void SetIncrement(int pixels) { increment_ = pixels > 0 ? pixels : 1; }
  int ScrollPosition() const { return position_; }
  void SetScrollPosition(int position);
  // The height of everything inside, scrolled or not.
  int ContentHeight() const;

  RECT ClientRect() const override;
  void AlignControls() override;

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  void FillCreateParams(CreateParams& params) override;

 private:
  int VisibleHeight() const;
  int MaxPosition() const;
  void UpdateScrollBar();
  void Scroll(int code);

  int increment_ = 8;
  int position_ = 0;
  int wheelRest_ = 0;
  bool aligning_ = false;
  bool realign_ = false;
};

}  // namespace platform

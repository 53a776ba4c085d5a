#pragma once

#include <windows.h>

#include <string>

#include "platform/GdiObject.h"
#include "platform/WinControl.h"

namespace platform {

// The system check box. OnClick runs synchronously whenever the tick changes,
// clicked by the user or set by the program, and never for a tick set to the
// value it has.
class CheckBox : public WinControl {
 public:
  explicit CheckBox(Component* owner);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;

 private:

  bool checked_ = false;
};

}  // namespace platform

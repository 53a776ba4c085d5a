#pragma once

#include <windows.h>

#include <string>

#include "platform/GdiObject.h"
#include "platform/WinControl.h"

namespace platform {

// The system single-line edit. Its text lives in the control's caption, so
// Text() and SetText() of Control are the edit's text. OnChange runs
// synchronously whenever the text changes, typed or set by the program, and
// never for a text set to the value it has.
class Edit : public WinControl {
 public:
  explicit Edit(Component* owner);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // 0 lets the user type any length.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);

  NotifyEvent OnChange;

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  virtual void Change();

 private:
  std::string WindowText() const;

  bool readOnly_ = false;
  int maxLength_ = 0;
};

}  // namespace platform

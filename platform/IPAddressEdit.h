#pragma once

#include <windows.h>

#include <string>

#include "platform/WinControl.h"

namespace platform {

// The system IP-address control. Its text is always a dotted address a.b.c.d:
// a text set to it shows the address it holds up to its first zero character,
// and 0.0.0.0 when that is empty or not four decimal numbers 0..255 joined by
// dots. What the user types is read back from the window.
class IPAddressEdit : public WinControl {
 public:
  explicit IPAddressEdit(Component* owner);

  std::string Text() const;
  void SetText(const std::string& text);

  // The address a text stands for, as the control shows it.
  static DWORD AddressFromText(const std::string& text);
  static std::string TextFromAddress(DWORD address);

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;

 private:
  DWORD Address() const;
  LRESULT PaintWithSystemColors(HDC dc);
  void RedrawDots(HDC dc, bool enabled);

  DWORD address_ = 0;
};

}  // namespace platform

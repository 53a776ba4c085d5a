/*
 * Wraps the system IP address control as a WinControl, holding the address as one DWORD with its
 * first field in the high byte. address_ stands in for the window while none exists: SetText
 * stores it, HandleCreated hands it to the new window, and WM_DESTROY copies the window's address
 * back before the window goes. Painting lets the default handler draw, then repaints the gaps
 * between the fields in the system colours.
 */
#include "platform/IPAddressEdit.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/GdiObject.h"
#include "platform/PaintDC.h"

namespace platform {

// Starts at 150 by 21 with the window colour and takes part in tab order.
IPAddressEdit::IPAddressEdit(Component* owner) : WinControl(owner) {
  color_ = clWindow;
  width_ = 150;
  height_ = 21;
  SetTabStop(true);
}

DWORD IPAddressEdit::AddressFromText(const std::string& text) {
  const std::string shown = text.substr(0, text.find('\0'));
  DWORD address = 0;
  int fields = 0;
  size_t at = 0;
  while (fields < 4) {
    size_t end = at;
    unsigned value = 0;
    // Reading stops after four digits, so value cannot overflow, and a four-digit field is caught
    // just below.
    while (end < shown.size() && end - at < 4 && shown[end] >= '0' && shown[end] <= '9') {
      value = value * 10 + static_cast<unsigned>(shown[end] - '0');
      ++end;
    }
    if (end == at || end - at > 3 || value > 255) return 0;
    address = (address << 8) | value;
    ++fields;
    if (fields < 4) {
      if (end >= shown.size() || shown[end] != '.') return 0;
      ++end;
    } else if (end != shown.size()) {
      return 0;
    }
    at = end;
  }
  return address;
}

// Fields from the high byte down: 0xC0A8010A gives 192.168.1.10.
std::string IPAddressEdit::TextFromAddress(DWORD address) {
  return std::to_string(FIRST_IPADDRESS(address)) + "." + std::to_string(SECOND_IPADDRESS(address)) + "." +
         std::to_string(THIRD_IPADDRESS(address)) + "." + std::to_string(FOURTH_IPADDRESS(address));
}

DWORD IPAddressEdit::Address() const {
  // Without a window the stored address is the answer.
  if (!HandleAllocated()) return address_;
  // Fields the user left blank read as 0, so the text stays four numbers.
  DWORD shown = 0;
  ::SendMessageA(WindowHandle(), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&shown));
  return shown;
}

std::string IPAddressEdit::Text() const { return TextFromAddress(Address()); }

void IPAddressEdit::SetText(const std::string& text) {
  address_ = AddressFromText(text);
  // Without a window only address_ changes, and HandleCreated applies it later.
  if (HandleAllocated()) ::SendMessageA(WindowHandle(), IPM_SETADDRESS, 0, static_cast<LPARAM>(address_));
}

void IPAddressEdit::FillCreateParams(CreateParams& params) {
  params.className = WC_IPADDRESSA;
  params.systemClass = true;
  params.style = WS_CHILD | WS_CLIPSIBLINGS;
}

void IPAddressEdit::HandleCreated() {
  ::SendMessageA(WindowHandle(), IPM_SETADDRESS, 0, static_cast<LPARAM>(address_));
}

// The system control draws first into the same device context, so the dots drawn after it land on
// top.
LRESULT IPAddressEdit::PaintWithSystemColors(HDC dc) {
  const LRESULT result = DefaultHandler(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  RedrawDots(dc, ::IsWindowEnabled(WindowHandle()) != FALSE);
  return result;
}

void IPAddressEdit::RedrawDots(HDC dc, bool enabled) {
  // The system control leaves the dots' colours to chance (what the device
  // context held), and Wine's 32-bit control paints those of an enabled
  // address in a colour of its own: the gaps between the fields are painted
  // once more, in the fields' colours.
  std::vector<RECT> fields;
  // The field windows are the control's children; their window rectangles are mapped into its
  // client coordinates to match the paint device context.
  for (HWND field = ::GetWindow(WindowHandle(), GW_CHILD); field; field = ::GetWindow(field, GW_HWNDNEXT)) {
    RECT r;
    ::GetWindowRect(field, &r);
    ::MapWindowPoints(nullptr, WindowHandle(), reinterpret_cast<POINT*>(&r), 2);
    fields.push_back(r);
  }
  // Child order is not relied on for left-to-right order, so fields are sorted by left edge before
  // neighbours are paired.
  std::sort(fields.begin(), fields.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
  const OwnedBrush background(::CreateSolidBrush(::GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE)));
  // SaveDC keeps the text colour and background mode set below from leaking into the caller's
  // device context; OwnedBrush deletes the brush when the method returns.
  const int saved = ::SaveDC(dc);
  ::SetTextColor(dc, ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  ::SetBkMode(dc, TRANSPARENT);
  // One gap per neighbouring pair, from one field's right edge to the next one's left, at the
  // height of the left field.
  for (size_t i = 0; i + 1 < fields.size(); ++i) {
    RECT gap{fields[i].right, fields[i].top, fields[i + 1].left, fields[i].bottom};
    ::FillRect(dc, &gap, background.Get());
    ::DrawTextA(dc, ".", 1, &gap, DT_SINGLELINE | DT_CENTER | DT_BOTTOM | DT_NOPREFIX);
  }
  ::RestoreDC(dc, saved);
}

LRESULT IPAddressEdit::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      // A device context passed in wParam is painted into directly; otherwise PaintDC begins and
      // ends the paint. Both return without reaching WinControl::WndProc.
      if (wParam) return PaintWithSystemColors(reinterpret_cast<HDC>(wParam));
      {
        PaintDC paint(WindowHandle());
        return PaintWithSystemColors(paint.Get());
      }
    case WM_PRINTCLIENT:
      return PaintWithSystemColors(reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
      // What the user typed outlives the window.
      address_ = Address();
      break;
    default:
      break;
  }
  return WinControl::WndProc(msg, wParam, lParam);
}

// Text must be a quoted string in the description; any other kind throws from AsString.
bool IPAddressEdit::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Text") {
    SetText(value.AsString());
    return true;
  }
  return WinControl::SetProperty(name, value);
}

}  // namespace platform

/*
 * Wraps the system single-line EDIT window as a WinControl. The read-only flag and the length
 * limit live in fields. They reach the window as style bits or messages when it is made, and by
 * message while it exists. Text changes reach Change by two paths. When the program sets the
 * caption, CM_TEXTCHANGED arrives. When the user types, EN_CHANGE comes back reflected as
 * CN_COMMAND, and the window text is compared with the caption, so each change fires OnChange
 * once.
 */
#include "platform/Edit.h"

#include <vector>

namespace platform {

Edit::Edit(Component* owner) : WinControl(owner) {
  color_ = clWindow;
  width_ = 121;
  height_ = 21;
  SetTabStop(true);
}

void Edit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  // Without a window, only the field changes; FillCreateParams turns it into ES_READONLY when the
  // window is made.
  if (HandleAllocated()) ::SendMessageA(WindowHandle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void Edit::SetMaxLength(int maxLength) {
  // A negative limit is taken as 0, which the header defines as no limit.
  if (maxLength < 0) maxLength = 0;
  if (maxLength == maxLength_) return;
  maxLength_ = maxLength;
  if (HandleAllocated()) ::SendMessageA(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void Edit::FillCreateParams(CreateParams& params) {
  params.className = "EDIT";
  params.systemClass = true;
  params.style = WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL | ES_LEFT;
  if (readOnly_) params.style |= ES_READONLY;
  params.exStyle = WS_EX_CLIENTEDGE;
}

// The limit is no style bit, so it is sent once the window exists, even when it is 0.
void Edit::HandleCreated() {
  ::SendMessageA(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

std::string Edit::WindowText() const {
  const int length = ::GetWindowTextLengthA(WindowHandle());
  // One more char for the terminator; the string takes only the count actually copied, and a
  // failed copy gives an empty string.
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int copied = ::GetWindowTextA(WindowHandle(), buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

void Edit::Change() {
  if (OnChange) OnChange(this);
}

LRESULT Edit::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CM_TEXTCHANGED:
      // The window echoes the new text with EN_CHANGE while it takes it; the
      // caption holds it already, so that echo fires nothing.
      WinControl::WndProc(msg, wParam, lParam);
      // The base runs first, so the window holds the new text before OnChange sees it.
      Change();
      return 0;
    case CN_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE) {
        std::string typed = WindowText();
        // Equal text is the echo of a program-set caption or a no-op change; storing into caption_
        // directly avoids a second CM_TEXTCHANGED round.
        if (typed == caption_) return 0;
        caption_ = std::move(typed);
        Change();
        return 0;
      }
      break;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      // A read-only or disabled edit asks for its colours as a static does, so both reflected
      // messages get the same answer.
      return AnswerControlColor(reinterpret_cast<HDC>(wParam));
    default:
      break;
  }
  return WinControl::WndProc(msg, wParam, lParam);
}

// Returns true for a name this class or a base takes; unknown names go to WinControl.
bool Edit::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "ReadOnly") {
    SetReadOnly(value.AsBool());
  } else if (name == "MaxLength") {
    SetMaxLength(value.AsInt());
  } else if (name == "OnChange") {
    OnChange = EventFromValue(value);
  } else {
    return WinControl::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

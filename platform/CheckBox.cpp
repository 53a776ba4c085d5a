/*
 * Wraps the system BUTTON window as an auto check box and keeps its own copy of the tick in
 * checked_, so the state holds both before the window exists and after it is gone. Program changes
 * come in through SetChecked and user clicks through the command notice in WndProc; both record
 * the tick in checked_ first and only then call Click.
 */
#include "platform/CheckBox.h"

namespace platform {

CheckBox::CheckBox(Component* owner) : WinControl(owner) {
  // Starts out following the parent's colour, which SetParent then copies in.
  parentColor_ = true;
  width_ = 97;
  height_ = 17;
  SetTabStop(true);
}

void CheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Without a window nothing is sent here; HandleCreated passes the stored tick on once the window
  // exists.
  if (HandleAllocated()) ::SendMessageA(WindowHandle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  Click();
}

void CheckBox::FillCreateParams(CreateParams& params) {
  params.className = "BUTTON";
  params.systemClass = true;
  params.style = WS_CHILD | WS_CLIPSIBLINGS | BS_AUTOCHECKBOX;
}

void CheckBox::HandleCreated() {
  ::SendMessageA(WindowHandle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

LRESULT CheckBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CN_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        // The box has ticked itself already; the program hears of it once.
        const bool ticked = ::SendMessageA(WindowHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
        // Compared with checked_ so that a notice for a tick SetChecked has already recorded
        // raises no second Click.
        if (ticked == checked_) return 0;
        checked_ = ticked;
        Click();
        return 0;
      }
      break;
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORBTN:
      return AnswerControlColor(reinterpret_cast<HDC>(wParam));
    default:
      break;
  }
  return WinControl::WndProc(msg, wParam, lParam);
}

bool CheckBox::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Checked") {
    SetChecked(value.AsBool());
    return true;
  }
  return WinControl::SetProperty(name, value);
}

}  // namespace platform

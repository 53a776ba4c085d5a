#include "platform/Application.h"

#include <commctrl.h>
#include <ole2.h>
#include <windowsx.h>

namespace platform {

const char kUnknownErrorText[] = "An unexpected error occurred.";

Application& Application::Instance() {
  static Application application;
  return application;
}

void Application::Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&controls);
  ::OleInitialize(nullptr);
}

namespace {
// Posted by the main form's hook, so the button follows once a change is done.
constexpr UINT kUpdateButton = WM_APP + 1;
// Posted by the application window's activation: a box brought forward
// inside that activation showed in front but did not get the keys.
constexpr UINT kBringModal = WM_APP + 2;
}  // namespace

void Application::SetTitle(const std::string& title) {
  title_ = title;
  if (window_) ::SetWindowTextA(window_->Handle(), title_.c_str());
}

HWND Application::Handle() {
  if (!window_) {
    // A window of no size: only its task-bar button is ever seen.
    window_ = std::make_unique<UtilityWindow>(
        [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
          return HandleMessage(msg, wParam, lParam, result);
        },
        nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, 0);
    ::SetWindowTextA(window_->Handle(), title_.c_str());
  }
  return window_->Handle();
}

void Application::SetMainForm(Form* form) {
  mainForm_ = form;
  if (form) {
    HWND button = Handle();
    form->AddMessageHook([this, form, button](UINT msg, WPARAM, LPARAM, LRESULT&) {
      if (mainForm_ == form && (msg == WM_SHOWWINDOW || msg == WM_SIZE)) ::PostMessageA(button, kUpdateButton, 0, 0);
      return false;
    });
  }
  UpdateTaskBarButton();
}

void Application::UpdateTaskBarButton() {
  if (!window_) return;
  HWND main = mainForm_ && mainForm_->HandleAllocated() ? mainForm_->WindowHandle() : nullptr;
  const bool shown = main && ::IsWindowVisible(main);
  if (shown && mainForm_->Icon()) {
    ::SendMessageA(window_->Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(mainForm_->Icon()));
    ::SendMessageA(window_->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(mainForm_->Icon()));
  }
  if (shown != (::IsWindowVisible(window_->Handle()) != FALSE)) {
    ::ShowWindow(window_->Handle(), shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
}

bool Application::HandleMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
  result = 0;
  switch (msg) {
    case kUpdateButton:
      UpdateTaskBarButton();
      return true;
    case kBringModal:
      if (mainForm_) mainForm_->BringModalWindowToFront();
      return true;
    case WM_ACTIVATE:
      // A click on the task-bar button: the main form is what the user
      // wants, or the box that holds its input while one shows.
      if (LOWORD(wParam) != WA_INACTIVE && mainForm_ && mainForm_->HandleAllocated() &&
          ::IsWindowVisible(mainForm_->WindowHandle())) {
        if (mainForm_->ModalWindow()) {
          ::PostMessageA(window_->Handle(), kBringModal, 0, 0);
        } else if (mainForm_->Minimized()) {
          mainForm_->Restore();
        } else {
          ::SetActiveWindow(mainForm_->WindowHandle());
        }
      }
      return true;
    case WM_SYSCOMMAND:
      if (!mainForm_) return false;
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          mainForm_->Minimize();
          return true;
        case SC_RESTORE:
          mainForm_->Restore();
          return true;
        case SC_CLOSE:
          mainForm_->Close();
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

std::string Application::ExeName() const {
  char path[MAX_PATH + 1] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

int Application::Run() {
  MSG msg;
  while (!terminated_ && ::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!PreTranslateMessage(msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  terminated_ = true;
  return 0;
}

void Application::Terminate() { ::PostQuitMessage(0); }

void Application::ProcessMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      break;
    }
    if (!PreTranslateMessage(msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}

void Application::DestroyForms() {
  mainForm_ = nullptr;
  UpdateTaskBarButton();
  while (!forms_.empty()) forms_.pop_back();
}

void Application::HandleException(const std::exception& error) {
  std::string text = error.what();
  // A message that ends in a letter or digit gets its full stop.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  ShowMessageBox(text, title_, MB_OK | MB_ICONERROR);
}

void Application::HandleCurrentException() noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& error) {
      HandleException(error);
    } catch (...) {
      // Not one of ours nor the library's: nothing tells what it was.
      ShowMessageBox(kUnknownErrorText, title_, MB_OK | MB_ICONERROR);
    }
  } catch (...) {
    // Showing the message failed too (no memory left for its text): the
    // program still runs on.
  }
}

// The active window need not be a form: after a pick from the tray menu it
// is the menu's hidden window, which a box would leave behind the form.
HWND Application::MessageBoxOwner() {
  Form* form = nullptr;
  for (HWND w = ::GetActiveWindow(); w && !form; w = ::GetWindow(w, GW_OWNER)) {
    form = dynamic_cast<Form*>(WinControl::FromHandle(w));
  }
  if (!form) form = mainForm_;
  if (!form || !form->HandleAllocated()) return nullptr;
  // Minimised, to the tray too, the form comes back: a box over no window
  // on the screen has no task-bar button to find it by once another window
  // comes in front.
  if (form->Minimized()) form->Restore();
  // Before the form first shows (its creation handler runs), the box stands
  // alone with a button of its own.
  if (!::IsWindowVisible(form->WindowHandle())) return nullptr;
  return form->WindowHandle();
}

int Application::ShowMessageBox(const std::string& text, const std::string& caption, UINT flags) {
  HWND owner = MessageBoxOwner();
  if (messageBoxes_) return messageBoxes_->Show(owner, text, caption, flags);
  return ::MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

namespace {

WinControl* ControlOfWindow(HWND hwnd) {
  for (HWND h = hwnd; h; h = ::GetParent(h)) {
    if (WinControl* c = WinControl::FromHandle(h)) return c;
  }
  return nullptr;
}

bool IsNavigationKey(WPARAM key) {
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

bool WantsKey(HWND hwnd, MSG& msg) {
  const LRESULT code = ::SendMessageA(hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return true;
  if (msg.wParam == VK_TAB) return (code & DLGC_WANTTAB) != 0;
  if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return (code & DLGC_WANTARROWS) != 0;
  return false;
}

}  // namespace

bool Application::PreTranslateMessage(MSG& msg) {
  // Keys offered to the form's controls run their handlers outside any window
  // procedure: an error there goes to the default handler all the same.
  try {
    return OfferToForm(msg);
  } catch (...) {
    HandleCurrentException();
    return true;
  }
}

bool Application::OfferToForm(MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEWHEEL: {
      // The wheel scrolls what is under the mouse, not what has the focus.
      const POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      HWND under = ::WindowFromPoint(at);
      if (!under || under == msg.hwnd || !ControlOfWindow(under)) return false;
      ::SendMessageA(under, WM_MOUSEWHEEL, msg.wParam, msg.lParam);
      return true;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      if (!IsNavigationKey(msg.wParam)) return false;
      WinControl* target = ControlOfWindow(msg.hwnd);
      Form* form = target ? (dynamic_cast<Form*>(target) ? static_cast<Form*>(target) : target->ParentForm()) : nullptr;
      if (!form || WantsKey(msg.hwnd, msg)) return false;
      return form->DialogKey(msg.wParam, msg.lParam);
    }
    case WM_SYSCHAR:
    case WM_CHAR: {
      WinControl* target = ControlOfWindow(msg.hwnd);
      Form* form = target ? (dynamic_cast<Form*>(target) ? static_cast<Form*>(target) : target->ParentForm()) : nullptr;
      if (!form) return false;
      if (msg.message == WM_CHAR) {
        const LRESULT code = ::SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_HASSETSEL)) return false;
      }
      return form->DialogChar(msg.wParam, msg.lParam);
    }
    default:
      return false;
  }
}

}  // namespace platform

/*
 * Wraps one window of a shared class. Its procedure finds the UtilityWindow through GWLP_USERDATA,
 * which is set from the create parameter on WM_NCCREATE, and offers each message to the stored
 * handler before DefWindowProc.
 */
#include "platform/UtilityWindow.h"

#include "platform/Application.h"
#include "platform/PlatformError.h"

namespace platform {

namespace {
const char kClassName[] = "ZaltUtilityWindow";
}

UtilityWindow::UtilityWindow(Handler handler, HWND parent, DWORD style, DWORD exStyle)
    : handler_(std::move(handler)) {
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  // The class is registered only on the first construction in the process; a failed registration
  // shows only as CreateWindowExA failing below.
  static const bool registered = [instance] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return ::RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
  hwnd_ = ::CreateWindowExA(exStyle, kClassName, "", style, 0, 0, 0, 0, parent, nullptr, instance, this);
  if (!hwnd_) throw PlatformError("Error creating window");
}

UtilityWindow::~UtilityWindow() {
  // Clearing the user data first keeps messages sent during DestroyWindow from reaching the
  // handler of an object being destroyed.
  if (hwnd_) {
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK UtilityWindow::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* created = static_cast<UtilityWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  // Messages that come before WM_NCCREATE find no object and go straight to DefWindowProc.
  auto* self = reinterpret_cast<UtilityWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self && self->handler_) {
    LRESULT result = 0;
    // Timers, tray and menu notices: no error may unwind into Windows.
    try {
      if (self->handler_(msg, wParam, lParam, result)) return result;
    } catch (...) {
      Application::Instance().HandleCurrentException();
      return 0;
    }
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform

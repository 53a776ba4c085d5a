#pragma once

#include <windows.h>

#include <functional>

namespace platform {

// A window that is not a control: the hidden or message-only window behind a
// timer, a tray icon or a menu, and the popup of a balloon notice. Messages go
// to the handler first; what it does not answer goes to DefWindowProc.
class UtilityWindow {
 public:
  using Handler = std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

  // HWND_MESSAGE as the parent makes a message-only window.
  explicit UtilityWindow(Handler handler, HWND parent = HWND_MESSAGE, DWORD style = WS_POPUP,
                         DWORD exStyle = WS_EX_TOOLWINDOW);
  ~UtilityWindow();
  UtilityWindow(const UtilityWindow&) = delete;
  UtilityWindow& operator=(const UtilityWindow&) = delete;

  HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  Handler handler_;
  HWND hwnd_ = nullptr;
};

}  // namespace platform

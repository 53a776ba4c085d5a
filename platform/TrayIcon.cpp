#include "platform/TrayIcon.h"

#include <shellapi.h>

#include <cstring>

#include "platform/Form.h"
#include "platform/MenuItem.h"
#include "platform/PlatformError.h"
#include "platform/PopupMenu.h"

namespace platform {

namespace {
constexpr UINT kIconId = 1;
constexpr UINT_PTR kClickTimer = 1;
// Posted to the hidden window, so the form is hidden once its minimising is done.
constexpr UINT kHideForm = WM_APP + 0x101;

// An elevated program gets no messages from Explorer, which runs with less
// privilege, unless it lets them through; XP has no such filter, so the
// function is looked up instead of imported.
bool AllowMessageFromLowerPrivilege(UINT message) {
  using ChangeWindowMessageFilterFunction = BOOL(WINAPI*)(UINT, DWORD);
  HMODULE user32 = ::GetModuleHandleA("user32.dll");
  if (!user32 || !message) return false;
  auto allow = reinterpret_cast<ChangeWindowMessageFilterFunction>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "ChangeWindowMessageFilter")));
  const DWORD kMessageFilterAdd = 1;  // MSGFLT_ADD
  return allow && allow(message, kMessageFilterAdd);
}
}  // namespace

TrayIcon::TrayIcon(Component* owner)
    : Component(owner),
      taskbarCreated_(::RegisterWindowMessageA("TaskbarCreated")),
      taskbarCreatedAllowed_(AllowMessageFromLowerPrivilege(taskbarCreated_)) {
  window_ = std::make_unique<UtilityWindow>(
      [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        return HandleMessage(msg, wParam, lParam, result);
      },
      nullptr);
  if (Form* form = OwnerForm()) {
    hookId_ = form->AddMessageHook([this](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
      if (msg == WM_SIZE && wParam == SIZE_MINIMIZED && (visibility_ & tvAutoHide)) {
        ::PostMessageA(window_->Handle(), kHideForm, 0, 0);
      }
      return false;
    });
  }
}

TrayIcon::~TrayIcon() {
  if (shown_) SendIcon(NIM_DELETE);
  if (hookId_) {
    if (Form* form = OwnerForm()) form->RemoveMessageHook(hookId_);
  }
  if (ownIcon_) ::DestroyIcon(ownIcon_);
}

Form* TrayIcon::OwnerForm() const { return dynamic_cast<Form*>(Owner()); }

void TrayIcon::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  UpdateIcon();
}

void TrayIcon::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (shown_) SendIcon(NIM_MODIFY);
}

void TrayIcon::SetIconResource(const std::string& name) {
  if (ownIcon_) ::DestroyIcon(ownIcon_);
  ownIcon_ = nullptr;
  if (!name.empty()) {
    ownIcon_ = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON,
                                               ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    if (!ownIcon_) throw PlatformError("Resource " + name + " not found");
  }
  if (shown_) SendIcon(NIM_MODIFY);
}

HICON TrayIcon::Icon() const {
  if (ownIcon_) return ownIcon_;
  if (Form* form = OwnerForm()) {
    if (form->Icon()) return form->Icon();
  }
  return ::LoadIcon(nullptr, IDI_APPLICATION);
}

void TrayIcon::Loaded() {
  loaded_ = true;
  if (!menuName_.empty() && Owner()) {
    menu_ = dynamic_cast<PopupMenu*>(Owner()->FindComponent(menuName_));
    if (!menu_) throw PlatformError("Popup menu '" + menuName_ + "' not found for '" + Name() + "'");
  }
  UpdateIcon();
}

void TrayIcon::UpdateIcon() {
  if (!loaded_) return;
  if (active_ && !shown_) {
    SendIcon(NIM_ADD);
  } else if (!active_ && shown_) {
    SendIcon(NIM_DELETE);
  }
}

void TrayIcon::SendIcon(DWORD command) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window_->Handle();
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = Icon();
  if (tipShown_) std::strncpy(data.szTip, hint_.c_str(), sizeof data.szTip - 1);
  const bool done = ::Shell_NotifyIconA(command, &data) != FALSE;
  if (command == NIM_ADD) shown_ = done;
  if (command == NIM_DELETE) shown_ = false;
}

bool TrayIcon::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  if (msg == kCallbackMessage) {
    IconMessage(static_cast<UINT>(lParam));
    return true;
  }
  if (msg == kHideForm) {
    Form* form = OwnerForm();
    if (form && form->Minimized()) form->Hide();
    return true;
  }
  if (msg == WM_TIMER && wParam == kClickTimer) {
    ::KillTimer(window_->Handle(), kClickTimer);
    LeftClick();
    return true;
  }
  if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
    // A restarted Explorer has forgotten every icon.
    if (active_ && loaded_) {
      shown_ = false;
      SendIcon(NIM_ADD);
    }
    return true;
  }
  return false;
}

void TrayIcon::IconMessage(UINT mouseMessage) {
  // While a box of the form shows, the icon starts nothing of its own: a
  // click brings the box back, so there is never a second box, nor one left
  // behind a window that takes input again.
  if (mouseMessage == WM_LBUTTONUP || mouseMessage == WM_RBUTTONUP) {
    Form* form = OwnerForm();
    if (form && form->BringModalWindowToFront()) {
      ::KillTimer(window_->Handle(), kClickTimer);
      swallowNextUp_ = false;
      return;
    }
  }
  switch (mouseMessage) {
    case WM_LBUTTONUP:
      // A single click acts once the double-click time has passed without a second one.
      if (swallowNextUp_) {
        swallowNextUp_ = false;
      } else {
        ::SetTimer(window_->Handle(), kClickTimer, ::GetDoubleClickTime(), nullptr);
      }
      break;
    case WM_LBUTTONDBLCLK:
      ::KillTimer(window_->Handle(), kClickTimer);
      swallowNextUp_ = true;
      break;
    case WM_RBUTTONUP:
      ShowMenu();
      break;
    default:
      break;
  }
}

void TrayIcon::LeftClick() {
  Form* form = OwnerForm();
  if (!form || !form->HandleAllocated() || form->BringModalWindowToFront()) return;
  const bool shown = ::IsWindowVisible(form->WindowHandle()) && !form->Minimized();
  if (shown) {
    if (visibility_ & tvMinimizeClick) MinimizeToTray();
  } else if (visibility_ & tvRestoreClick) {
    RestoreFromTray();
  }
}

void TrayIcon::MinimizeToTray() {
  Form* form = OwnerForm();
  if (!form) return;
  form->Minimize();
  if (visibility_ & tvAutoHide) form->Hide();
}

void TrayIcon::RestoreFromTray() {
  if (Form* form = OwnerForm()) form->Restore();
}

RECT TrayIcon::ScreenRect() const {
  if (shown_) {
    // Windows 7 and later tell where the icon is; earlier ones lack the call.
    struct IconIdentifier {
      DWORD cbSize;
      HWND hWnd;
      UINT uID;
      GUID guidItem;
    };
    using GetRect = HRESULT(WINAPI*)(const IconIdentifier*, RECT*);
    HMODULE shell = ::GetModuleHandleA("shell32.dll");
    auto getRect = shell ? reinterpret_cast<GetRect>(
                               reinterpret_cast<void*>(::GetProcAddress(shell, "Shell_NotifyIconGetRect")))
                         : nullptr;
    IconIdentifier icon{sizeof icon, window_->Handle(), kIconId, GUID{}};
    RECT r{};
    if (getRect && SUCCEEDED(getRect(&icon, &r)) && !::IsRectEmpty(&r)) return r;
  }
  return NotificationArea();
}

RECT TrayIcon::NotificationArea() {
  RECT r{};
  if (HWND taskBar = ::FindWindowA("Shell_TrayWnd", nullptr)) {
    HWND area = ::FindWindowExA(taskBar, nullptr, "TrayNotifyWnd", nullptr);
    if (area && ::IsWindowVisible(area) && ::GetWindowRect(area, &r) && !::IsRectEmpty(&r)) return r;
    if (::IsWindowVisible(taskBar) && ::GetWindowRect(taskBar, &r) && !::IsRectEmpty(&r)) return r;
  }
  // Wine keeps the icons in a window of its own where the desktop has no tray.
  HWND wineTray = ::FindWindowA("__winex11_standalone_tray", nullptr);
  if (wineTray && ::IsWindowVisible(wineTray) && ::GetWindowRect(wineTray, &r) && !::IsRectEmpty(&r)) return r;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return RECT{r.right - 1, r.bottom - 1, r.right - 1, r.bottom - 1};
}

void TrayIcon::ShowMenu() {
  if (!menu_) return;
  POINT at{};
  ::GetCursorPos(&at);
  MenuItem* chosen = nullptr;
  {
    // The menu opens where the mouse rests on the icon, and a task bar that
    // shows the icon's tip there a moment later (Wine's does) shows it over
    // the menu's last entries: the menu takes the tip's place until it closes.
    struct TipBackAfterMenu {
      TrayIcon& icon;
      ~TipBackAfterMenu() { icon.ShowTip(true); }
    } tipBack{*this};
    ShowTip(false);
    // The menu sets its own window to the foreground first and posts WM_NULL
    // after, so it closes on a click elsewhere.
    chosen = menu_->Choose(at.x, at.y);
  }
  // Last, as the chosen entry may end the form and this icon with it.
  if (chosen) chosen->Click();
}

void TrayIcon::ShowTip(bool show) {
  if (show == tipShown_) return;
  tipShown_ = show;
  if (shown_ && !hint_.empty()) SendIcon(NIM_MODIFY);
}

bool TrayIcon::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Active") {
    SetActive(value.AsBool());
  } else if (name == "Hint") {
    SetHint(value.AsString());
  } else if (name == "Icon") {
    SetIconResource(value.AsString());
  } else if (name == "PopupMenu") {
    menuName_ = value.kind == PropertyValue::Kind::String ? value.AsString() : value.AsIdentifier();
  } else if (name == "Visibility") {
    unsigned visibility = 0;
    if (value.Contains("tvVisibleTaskBar")) visibility |= tvVisibleTaskBar;
    if (value.Contains("tvVisibleTaskList")) visibility |= tvVisibleTaskList;
    if (value.Contains("tvAutoHide")) visibility |= tvAutoHide;
    if (value.Contains("tvRestoreClick")) visibility |= tvRestoreClick;
    if (value.Contains("tvMinimizeClick")) visibility |= tvMinimizeClick;
    SetVisibility(visibility);
  } else {
    return Component::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

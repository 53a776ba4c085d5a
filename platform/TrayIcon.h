#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/UtilityWindow.h"

namespace platform {

class Form;
class PopupMenu;

enum TrayVisibility : unsigned {
  tvVisibleTaskBar = 1,
  tvVisibleTaskList = 2,
  tvAutoHide = 4,
  tvRestoreClick = 8,
  tvMinimizeClick = 16,
};

// The owning form's icon in the notification area. With tvAutoHide a
// minimised form leaves the task bar, so only the tray icon remains; a left
// click restores it (tvRestoreClick) or, while it is shown, minimises it
// (tvMinimizeClick); a right click opens the popup menu.
class TrayIcon : public Component {
 public:
  // What the shell sends to the hidden window; lParam is the mouse message.
  static constexpr UINT kCallbackMessage = WM_APP + 0x100;

  explicit TrayIcon(Component* owner);
  ~TrayIcon() override;

  bool Active() const { return active_; }
  void SetActive(bool active);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  // An icon resource of the running module; empty for the form's icon.
  void SetIconResource(const std::string& name);
  HICON Icon() const;
  PopupMenu* Menu() const { return menu_; }
  void SetPopupMenu(PopupMenu* menu) { menu_ = menu; }
  unsigned Visibility() const { return visibility_; }
  void SetVisibility(unsigned visibility) { visibility_ = visibility; }

  // True while the shell holds the icon.
  bool IconShown() const { return shown_; }
  // True when the shell's "TaskbarCreated" is let through to an elevated
  // program (Vista and later filter it); false where Windows has no filter.
  bool TaskbarCreatedAllowed() const { return taskbarCreatedAllowed_; }
  HWND WindowHandle() const { return window_->Handle(); }

  void MinimizeToTray();
  void RestoreFromTray();

  // Where the icon is on the screen, as near as the shell tells: the icon
  // itself, else the notification area, else an empty rectangle in the
  // corner of the work area where the task bar keeps it.
  RECT ScreenRect() const;
  static RECT NotificationArea();

  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void Loaded() override;

 private:
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void IconMessage(UINT mouseMessage);
  void LeftClick();
  void ShowMenu();
  void ShowTip(bool show);
  void UpdateIcon();
  void SendIcon(DWORD command);
  Form* OwnerForm() const;

  bool active_ = true;
  bool loaded_ = false;
  bool shown_ = false;
  bool swallowNextUp_ = false;
  bool tipShown_ = true;
  std::string hint_;
  HICON ownIcon_ = nullptr;
  PopupMenu* menu_ = nullptr;
  std::string menuName_;
  unsigned visibility_ = tvVisibleTaskBar | tvVisibleTaskList;
  int hookId_ = 0;
  UINT taskbarCreated_ = 0;
  bool taskbarCreatedAllowed_ = false;
  std::unique_ptr<UtilityWindow> window_;
};

}  // namespace platform

/*
 * Test helpers drive the main window on a desktop with a task bar. Task-bar buttons are counted
 * and found by enumerating the child windows of "Shell_TrayWnd", and menu choices are made with
 * keys sent through SendInput. OpenLow writes a one-profile settings file, opens the form, makes
 * it the application's main form and moves it to the bottom of its monitor's work area.
 * RightClickTrayIconAndPick leaves the key count in a file-level variable that a timer callback
 * reads later. TearDown and CloseWindow clear the main form before the form goes away.
 */
#include "tests/manager/DesktopFixture.h"

#include <vector>

#include "platform/Application.h"
#include "platform/PopupMenu.h"

namespace orvel_test {

namespace {

// Carries the count of Down keys to PressMenuKeys, since a timer callback gets no context of its
// own.
int menuKeysDown = 0;

BOOL CALLBACK CountShownButton(HWND hwnd, LPARAM count) {
  // Only visible children are counted, so hidden button windows do not change the total.
  if (::IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Kills its own timer first, so the 100 ms timer set in the popup handler sends its keys once.
void CALLBACK PressMenuKeys(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  PressDownsAndEnter(menuKeysDown);
}

struct ButtonSearch {
  HWND window;
  HWND button;
};

BOOL CALLBACK FindButtonOf(HWND hwnd, LPARAM search) {
  auto& s = *reinterpret_cast<ButtonSearch*>(search);
  // Returning TRUE goes on with the enumeration; the first visible child whose id equals the
  // window handle ends it with FALSE.
  if (!::IsWindowVisible(hwnd) || ::GetWindowLongPtrA(hwnd, GWLP_ID) != reinterpret_cast<LONG_PTR>(s.window))
    return TRUE;
  s.button = hwnd;
  return FALSE;
}

}  // namespace

int TaskBarButtons() {
  int count = 0;
  ::EnumChildWindows(::FindWindowA("Shell_TrayWnd", nullptr), CountShownButton, reinterpret_cast<LPARAM>(&count));
  return count;
}

void PressDownsAndEnter(int downs) {
  std::vector<INPUT> keys;
  // Each key is queued as a press and then a release; the value-initialised INPUT has zero flags
  // for the press.
  auto press = [&keys](WORD key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    keys.push_back(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    keys.push_back(input);
  };
  // For example, downs = 3 queues eight events: three Down pairs followed by one Enter pair, all
  // sent in a single SendInput call.
  for (int i = 0; i < downs; ++i) press(VK_DOWN);
  press(VK_RETURN);
  ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

HWND TaskBarButtonOf(HWND window) {
  ButtonSearch search{window, nullptr};
  ::EnumChildWindows(::FindWindowA("Shell_TrayWnd", nullptr), FindButtonOf, reinterpret_cast<LPARAM>(&search));
  return search.button;
}

void DesktopWindowTest::TearDown() {
  platform::Application::Instance().SetMainForm(nullptr);
  MainWindowTest::TearDown();
}

void DesktopWindowTest::OpenLow() {
  WriteSettings(
      "[Orvel Settings]\r\n#_profiles=1\r\n[Profile1]\r\nprofile_name=Cafe - WLAN\r\nIP=\r\nSM=\r\nGW=\r\n"
      "DNS1=\r\nDNS2=\r\nproxy_IP=\r\nproxy_port=\r\nuse_ip=dhcp\r\nuse_dns=dhcp\r\nuse_proxy=0\r\n"
      "kill_browsers=0\r\nprofile_applied=0\r\n");
  Open();
  // As in the program: the main form's task-bar button is the application's window.
  platform::Application::Instance().SetMainForm(form.get());
  HWND window = form->WindowHandle();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  // The new top is the work area's bottom minus the window height minus 10. For example, a
  // work-area bottom of 740 and a height of 300 give a top of 430, leaving the window's lower edge
  // 10 px above the work area.
  RECT r;
  ::GetWindowRect(window, &r);
  ::SetWindowPos(window, nullptr, r.left, monitor.rcWork.bottom - (r.bottom - r.top) - 10, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  Pump();
}

void DesktopWindowTest::RightClickTrayIconAndPick(int downs) {
  menuKeysDown = downs;
  // Static because the popup lambda is captureless and cannot capture a local; it is reset on each
  // call.
  static bool opened;
  opened = false;
  // The keys follow once the menu has opened and holds the keyboard.
  form->PM_TrayIcon->OnPopup = [](platform::Component*) {
    opened = true;
    ::SetTimer(nullptr, 0, 100, PressMenuKeys);
  };
  RightClickTrayIcon(opened);
  // Cleared so that later tray popups send no keys.
  form->PM_TrayIcon->OnPopup = nullptr;
}

void DesktopWindowTest::CloseWindow() {
  // Cleared before the form is destroyed, which reverses the order used in OpenLow.
  platform::Application::Instance().SetMainForm(nullptr);
  form.reset();
  Pump();
}

}  // namespace orvel_test

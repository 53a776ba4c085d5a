#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/Unit1.h"
#include "platform/Application.h"
#include "tests/support/Recorders.h"
#include "tests/support/TestSupport.h"

namespace platform {
class Edit;
class SideBar;
class WinControl;
}  // namespace platform

namespace orvel_test {

// One adapter of the registry fixture: the adapter key, whether its network
// connection key exists, its connection name and its configured settings.
struct Adapter {
  std::string key;
  bool hasConnection = true;
  std::string name;
  std::string ipAddresses;  // REG_MULTI_SZ data, each string ended by a zero
  std::string subnetMasks;
  std::string gateways;
  std::string nameServer;
  bool nameAsDword = false;
  // When not empty: the name, as the registry holds it, in place of `name`.
  std::wstring wideName;
};

// An adapter with a connection of that name and no settings.
Adapter NamedAdapter(const std::string& key, const std::string& name);
void WriteAdapters(const std::vector<Adapter>& adapters);
void RemoveAdapters();
std::string MultiSz(const std::vector<std::string>& strings);

// Drives a real main window: the registry and the settings file are the
// test's own, message boxes and started programs are recorded.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  orvel::TForm1& Open();
  void Pump();
  std::string SettingsPath() const;
  void WriteSettings(const std::string& bytes) const;
  std::string ReadSettings() const;

  // Input as a user gives it: real messages to the control's own window,
  // then the messages pumped. Like the system, a click reaches no window
  // that is hidden or disabled (itself or a parent); then it returns false.
  bool Click(platform::WinControl* control);
  // A click on item `index` of a side bar, at the item's row of the bar.
  bool ClickItem(platform::SideBar* bar, int index);
  // The text as the edit's window takes it, so its change path runs.
  void Type(platform::Edit* edit, const std::string& text);
  // A right click on the tray icon, then the keys that choose the menu
  // entry at `position` and Enter.
  void PickTrayEntry(int position);
  // As a user does it on a desktop with a task bar: the mouse right-clicks
  // the tray icon there and rests where it clicked, clicking again until
  // `opened` (set by the menu's OnPopup) turns true.
  void RightClickTrayIcon(const bool& opened);
  // The text of the last message box, or "" when none was shown.
  std::string LastBox() const;
  // The last box says `sentence` once, after the one full stop that ends
  // why, and before what could not be put back, if it names any.
  void ExpectSaysOnce(const std::string& sentence) const;

  std::unique_ptr<orvel::TForm1> form;
  test_support::RecordingMessageBox boxes;
  test_support::RecordingShell shell;
};

// The main window with the interfaces "LAN" (item 0) and "WLAN" (item 1); the
// current directory is a folder of the test's own, where an activation
// writes execute.bat.
class ProfileWindowTest : public MainWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Picks the interface of item `item` and types the name, as a user does.
  void PickInterfaceAndName(int item, const std::string& name);
  std::string BatchPath() const { return workDir + "\\execute.bat"; }
  std::string BatchFile() const;

  test_support::CurrentFolderForThisTest current{"zalt-profiles-"};
  const std::string& workDir = current.Path();
};

// Where a user clicks the tray icon on a desktop with a task bar.
POINT TrayIconPoint();
enum class MouseButton { kLeft, kRight };
// A click of the mouse at `at` (screen coordinates), as a user gives it; the
// mouse stays there.
void ClickAt(POINT at, MouseButton button = MouseButton::kLeft);

// Settings-file text as the program writes it: the general section (lastPai
// < 0: no last_pai line) and profile n's 14 lines.
std::string GeneralText(int count, int lastPai = -1);
std::string ProfileText(int n, const std::string& profileName, int applied = 0, const std::string& useIp = "user",
                        const std::string& useDns = "user");
// The general section and `count` profiles "Place<n> - LAN", the one numbered
// `active` (if any) marked.
std::string SettingsWithProfiles(int count, int active = 0);

}  // namespace orvel_test

/*
 * Builds the registry and settings-file state the main window reads at start-up, opens the real
 * window, drives it with posted window messages and synthesized mouse input, and checks what it
 * shows. WriteAdapters first clears the three trees RemoveAdapters deletes. It then writes, for
 * each adapter, an empty adapter key, an optional connection key with a Name value, and an
 * interface key with its address values. MainWindowTest::SetUp installs the recording message-box
 * and shell services before any window exists. TearDown destroys the form and pumps its last
 * messages before clearing those services. The text helpers build the INI sections the program
 * reads.
 */
#include "tests/manager/MainWindowFixture.h"

#include <shlwapi.h>

#include "platform/LabeledEdit.h"
#include "platform/FileUtils.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "platform/TrayIcon.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {

namespace {

// The bytes are written as given, so the caller supplies every terminating zero and the size is
// exactly data.size(); the result is not checked.
void SetValue(HKEY key, const char* name, DWORD type, const std::string& data) {
  ::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

// Opens or creates a key below HKEY_LOCAL_MACHINE with full access; the result is not checked, so
// the returned handle stays nullptr if creation fails.
HKEY CreateKey(const std::string& path) {
  HKEY key = nullptr;
  ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return key;
}

}  // namespace

Adapter NamedAdapter(const std::string& key, const std::string& name) {
  Adapter adapter;
  adapter.key = key;
  adapter.name = name;
  return adapter;
}

// Each string gets its own zero, then one more ends the list: {"a","bc"} gives "a\0bc\0\0", six
// bytes. An empty vector gives a single zero.
std::string MultiSz(const std::vector<std::string>& strings) {
  std::string data;
  for (const std::string& s : strings) data += s + std::string(1, '\0');
  return data + std::string(1, '\0');
}

// Whole trees are deleted, so keys left by an earlier test or run never reach this one; results
// are ignored, so a missing tree is no error.
void RemoveAdapters() {
  ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, orvel::AdaptersKey);
  ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces");
  ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, orvel::ConnectionsKey);
}

// Clearing first means that only the adapters passed here exist, and they are created in vector
// order.
void WriteAdapters(const std::vector<Adapter>& adapters) {
  RemoveAdapters();
  for (const Adapter& a : adapters) {
    ::RegCloseKey(CreateKey(std::string(orvel::AdaptersKey) + "\\" + a.key));
    if (a.hasConnection) {
      HKEY connection = CreateKey(std::string(orvel::ConnectionsKey) + "\\" + a.key + "\\Connection");
      // nameAsDword writes four 0x01 bytes as REG_DWORD so that Name has the wrong type. A
      // wideName is stored as UTF-16 with its terminator counted: "LAN" is (3+1)*2 = 8 bytes.
      if (a.nameAsDword) {
        SetValue(connection, "Name", REG_DWORD, std::string(4, '\1'));
      } else if (!a.wideName.empty()) {
        ::RegSetValueExW(connection, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(a.wideName.c_str()),
                         static_cast<DWORD>((a.wideName.size() + 1) * sizeof(wchar_t)));
      } else {
        // The narrow name gets one zero so the REG_SZ data is terminated: "LAN" is written as four
        // bytes.
        SetValue(connection, "Name", REG_SZ, a.name + std::string(1, '\0'));
      }
      ::RegCloseKey(connection);
    }
    // The interface key is written even for an adapter without a connection key. Empty fields are
    // left out, so their values are missing rather than empty.
    HKEY iface = CreateKey(std::string(orvel::InterfacesKey) + "\\" + a.key);
    if (!a.ipAddresses.empty()) SetValue(iface, "IPAddress", REG_MULTI_SZ, a.ipAddresses);
    if (!a.subnetMasks.empty()) SetValue(iface, "SubnetMask", REG_MULTI_SZ, a.subnetMasks);
    if (!a.gateways.empty()) SetValue(iface, "DefaultGateway", REG_MULTI_SZ, a.gateways);
    // NameServer is a single REG_SZ, so comma-separated servers stay in one string.
    if (!a.nameServer.empty()) SetValue(iface, "NameServer", REG_SZ, a.nameServer + std::string(1, '\0'));
    ::RegCloseKey(iface);
  }
}

// The title and message-box service are set before any window exists, so boxes shown during
// start-up are recorded. Window classes are registered before Open creates the form. Deleting the
// settings file and the adapter keys gives every test an empty start.
void MainWindowTest::SetUp() {
  platform::Application::Instance().SetTitle(orvel::ProductName);
  platform::Application::Instance().SetMessageBoxService(&boxes);
  platform::SetShell(&shell);
  orvel::RegisterWindowClasses();
  ::DeleteFileA(SettingsPath().c_str());
  RemoveAdapters();
}

// The form is destroyed and its remaining messages are pumped while the recorders are still
// installed; only then are the services cleared.
void MainWindowTest::TearDown() {
  form.reset();
  Pump();
  platform::SetShell(nullptr);
  platform::Application::Instance().SetMessageBoxService(nullptr);
  ::DeleteFileA(SettingsPath().c_str());
  RemoveAdapters();
}

// Assigning form destroys any earlier window first. The pump lets messages posted during creation
// run before the test reads anything.
orvel::TForm1& MainWindowTest::Open() {
  form = std::make_unique<orvel::TForm1>();
  form->CreateAndShow();
  Pump();
  return *form;
}

// Three rounds with 5 ms sleeps let messages posted by handlers of earlier messages arrive too; a
// longer chain may still be pending afterwards.
void MainWindowTest::Pump() {
  for (int i = 0; i < 3; ++i) {
    platform::Application::Instance().ProcessMessages();
    ::Sleep(5);
  }
}

// The settings file sits beside the executable with its extension swapped: "C:\t\app.exe" gives
// "C:\t\app.ini". A path with no dot gets ".ini" appended to the whole name.
std::string MainWindowTest::SettingsPath() const {
  std::string exe = platform::Application::Instance().ExeName();
  return exe.substr(0, exe.find_last_of('.')) + ".ini";
}

void MainWindowTest::WriteSettings(const std::string& bytes) const { test_support::PutFile(SettingsPath(), bytes); }

std::string MainWindowTest::ReadSettings() const {
  std::string bytes;
  platform::ReadFileBytes(SettingsPath(), bytes);
  return bytes;
}

namespace {

// A null handle or a hidden window is not reachable, and neither is a window where any window up
// its parent chain is disabled.
bool Reachable(HWND window) {
  if (!window || !::IsWindowVisible(window)) return false;
  for (HWND w = window; w; w = ::GetParent(w)) {
    if (!::IsWindowEnabled(w)) return false;
  }
  return true;
}

}  // namespace

// Mouse messages carry client coordinates, so the centre of the client rectangle is used: an 80x24
// client gives (40,12). The move comes first so the control sees the cursor before the press.
bool MainWindowTest::Click(platform::WinControl* control) {
  HWND window = control->WindowHandle();
  if (!Reachable(window)) return false;
  RECT r;
  ::GetClientRect(window, &r);
  const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  ::PostMessageA(window, WM_MOUSEMOVE, 0, at);
  ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageA(window, WM_LBUTTONUP, 0, at);
  Pump();
  return true;
}

// Unlike Click, the bar reports its own item and header rectangles. Reachability is checked once,
// before the header click.
bool MainWindowTest::ClickItem(platform::SideBar* bar, int index) {
  HWND window = bar->WindowHandle();
  if (!Reachable(window)) return false;
  auto clickAt = [&](const RECT& r) {
    // These rectangles need not start at zero, so the midpoint is taken from both edges.
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::PostMessageA(window, WM_MOUSEMOVE, 0, at);
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(window, WM_LBUTTONUP, 0, at);
    Pump();
  };
  // A folded bar is opened by its header first, as a user must.
  if (bar->Collapsed()) clickAt(bar->HeaderRect());
  clickAt(bar->ItemRect(index));
  return true;
}

// WM_SETTEXT replaces the whole text in one message, rather than one keystroke at a time.
void MainWindowTest::Type(platform::Edit* edit, const std::string& text) {
  ::SendMessageA(edit->WindowHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  Pump();
}

// Keyboard navigation skips hidden entries and separators, so only visible, selectable entries up
// to and including position are counted. The menu opens with nothing highlighted, so position 0
// needs one down press.
void MainWindowTest::PickTrayEntry(int position) {
  platform::PopupMenu* menu = form->PM_TrayIcon;
  int presses = 0;
  for (int i = 0; i <= position && i < menu->Count(); ++i) {
    if (menu->Item(i)->Visible() && !menu->Item(i)->IsSeparator()) ++presses;
  }
  // The keys are posted from OnPopup so that they reach the menu's window once it is shown. The
  // handler is cleared after the pump so later popups open untouched.
  menu->OnPopup = [menu, presses](platform::Component*) {
    for (int i = 0; i < presses; ++i) ::PostMessageA(menu->WindowHandle(), WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(menu->WindowHandle(), WM_KEYDOWN, VK_RETURN, 0);
  };
  ::PostMessageA(form->TrayIcon->WindowHandle(), platform::TrayIcon::kCallbackMessage, 1, WM_RBUTTONUP);
  Pump();
  menu->OnPopup = nullptr;
}

// opened is read by reference, so a flag set by OnPopup during a pump stops both loops: at most 20
// clicks, each followed by up to 10 pumps.
void MainWindowTest::RightClickTrayIcon(const bool& opened) {
  for (int attempt = 0; attempt < 20 && !opened; ++attempt) {
    ClickAt(TrayIconPoint(), MouseButton::kRight);
    for (int i = 0; i < 10 && !opened; ++i) Pump();
  }
}

POINT TrayIconPoint() {
  // Wine's task bar draws its icons from its right end, ours the only one;
  // it shows a new icon a moment after it is given one.
  RECT bar;
  ::GetWindowRect(::FindWindowA("Shell_TrayWnd", nullptr), &bar);
  // Half a small icon plus 2 pixels in from the bar's right edge, at its vertical middle: with
  // right 800 and 16-pixel icons, x = 800-2-8 = 790.
  return POINT{bar.right - 2 - ::GetSystemMetrics(SM_CXSMICON) / 2, (bar.top + bar.bottom) / 2};
}

// The inputs carry no coordinates and no move flag, so the press and release happen wherever the
// cursor was just placed.
void ClickAt(POINT at, MouseButton button) {
  ::SetCursorPos(at.x, at.y);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = button == MouseButton::kLeft ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
  click[1].mi.dwFlags = button == MouseButton::kLeft ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  ::SendInput(2, click, sizeof(INPUT));
}

// The first of these adapters is never listed, so LAN and WLAN become items 0 and 1.
void ProfileWindowTest::SetUp() {
  MainWindowTest::SetUp();
  WriteAdapters({NamedAdapter("{P0}", "Loopback"), NamedAdapter("{P1}", "LAN"), NamedAdapter("{P2}", "WLAN")});
}

// A test may leave the settings file read-only. DeleteFileA cannot remove such a file, so normal
// attributes are restored before the base TearDown deletes it.
void ProfileWindowTest::TearDown() {
  ::SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  MainWindowTest::TearDown();
}

void ProfileWindowTest::PickInterfaceAndName(int item, const std::string& name) {
  ClickItem(form->XPBar_NICs, item);
  Type(form->LE_NewProfile, name);
}

std::string ProfileWindowTest::BatchFile() const {
  std::string bytes;
  platform::ReadFileBytes(BatchPath(), bytes);
  return bytes;
}

// Lines end in CRLF, as in the program's own output: GeneralText(2) gives "[Orvel
// Settings]\r\n#_profiles=2\r\n".
std::string GeneralText(int count, int lastPai) {
  std::string text = "[Orvel Settings]\r\n#_profiles=" + std::to_string(count) + "\r\n";
  if (lastPai >= 0) text += "last_pai=" + std::to_string(lastPai) + "\r\n";
  return text;
}

std::string ProfileText(int n, const std::string& profileName, int applied, const std::string& useIp,
                        const std::string& useDns) {
  const std::string k = std::to_string(n);
  return "[Profile" + k + "]\r\nprofile_name=" + profileName + "\r\nIP=10.0." + k + ".5\r\nSM=255.255.255.0\r\n" +
         "GW=10.0." + k + ".1\r\nDNS1=10.0." + k + ".2\r\nDNS2=0.0.0.0\r\nproxy_IP=0.0.0.0\r\nproxy_port=\r\n" +
         "use_ip=" + useIp + "\r\nuse_dns=" + useDns + "\r\nuse_proxy=0\r\nkill_browsers=0\r\n" +
         "profile_applied=" + std::to_string(applied) + "\r\n";
}

// An active value of 0 or below writes no last_pai line and marks no profile.
// SettingsWithProfiles(2,2) marks only "Place2 - LAN" with profile_applied=1.
std::string SettingsWithProfiles(int count, int active) {
  std::string text = GeneralText(count, active > 0 ? active : -1);
  for (int n = 1; n <= count; ++n) text += ProfileText(n, "Place" + std::to_string(n) + " - LAN", n == active ? 1 : 0);
  return text;
}

// boxes keeps every box in the order shown, so back() is the latest.
std::string MainWindowTest::LastBox() const { return boxes.boxes.empty() ? std::string() : boxes.boxes.back().text; }

// The checks run in order. The sentence must be present and must not occur again after its start.
// It must be preceded by ". " but not by "..". It must come before "could not be put back"; when
// that phrase is absent, find gives npos, which exceeds any position. Example: "Failed. Try
// again." with sentence "Try again." is found at 8, with ". " at 6 and 'd' at 5.
void MainWindowTest::ExpectSaysOnce(const std::string& sentence) const {
  const std::string box = LastBox();
  const std::size_t at = box.find(sentence);
  ASSERT_NE(std::string::npos, at) << "not said: " << box;
  EXPECT_EQ(std::string::npos, box.find(sentence, at + 1)) << "said twice: " << box;
  EXPECT_TRUE(at >= 3 && box.compare(at - 2, 2, ". ") == 0 && box[at - 3] != '.') << "one full stop before: " << box;
  EXPECT_LT(at, box.find("could not be put back")) << box;
}

}  // namespace orvel_test

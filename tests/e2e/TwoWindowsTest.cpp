// Two real Orvel.exe processes on one Orvel.ini, saving at one moment.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/SideBar.h"
#include "tests/e2e/ProcessHelpers.h"

namespace {

std::string Profile(int n) {
  const std::string k = std::to_string(n);
  return "[Profile" + k + "]\r\nprofile_name=Place" + k + " - LAN\r\nIP=10.0." + k + ".5\r\nSM=255.255.255.0\r\n" +
         "GW=10.0." + k + ".1\r\nDNS1=10.0." + k + ".2\r\nDNS2=0.0.0.0\r\nproxy_IP=0.0.0.0\r\nproxy_port=\r\n" +
         "use_ip=user\r\nuse_dns=user\r\nuse_proxy=0\r\nkill_browsers=0\r\nprofile_applied=0\r\n";
}

std::string TextOf(HWND window) {
  char text[512] = {};
  ::SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

struct ClassSearch {
  const char* windowClass;
  std::vector<HWND> found;
};

BOOL CALLBACK MatchClass(HWND child, LPARAM lParam) {
  auto* search = reinterpret_cast<ClassSearch*>(lParam);
  char name[64] = {};
  ::GetClassNameA(child, name, sizeof name);
  if (lstrcmpiA(name, search->windowClass) == 0) search->found.push_back(child);
  return TRUE;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const char* windowClass) {
  ClassSearch search{windowClass, {}};
  ::EnumChildWindows(parent, MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The address an IP-address control of another process shows, read from its
// four fields (in either order the system lists them).
bool ShowsAddress(HWND control, const std::string& address) {
  std::vector<std::string> fields;
  for (HWND field : ChildrenOfClass(control, "Edit")) fields.push_back(TextOf(field));
  if (fields.size() != 4) return false;
  const std::string forward = fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
  const std::string backward = fields[3] + "." + fields[2] + "." + fields[1] + "." + fields[0];
  return forward == address || backward == address;
}

// One Orvel window on the shared folder.
class Window {
 public:
  explicit Window(const std::string& folder)
      : orvel_(std::make_unique<e2e::ChildProcess>(folder + "\\Orvel.exe", folder, SW_SHOWNORMAL)) {
    if (orvel_->Started()) window_ = e2e::WaitForMainWindow(orvel_->Id());
  }
  ~Window() {
    for (HWND box = Box(); box; box = Box()) {
      ::PostMessageA(box, WM_CLOSE, 0, 0);
      ::Sleep(100);
    }
    if (window_) ::PostMessageA(window_, WM_CLOSE, 0, 0);
    orvel_->Wait(10000);
  }

  bool Opened() const { return window_ != nullptr; }

  // Clicks the profile's row in the "Profiles" bar, as a user does, and waits
  // for the editor to show the profile's address.
  bool ShowProfile(int number, const std::string& address) {
    HWND bar = e2e::FindChildByText(window_, "Profiles");
    if (!bar) return false;
    const int y = platform::SideBar::kMargin + platform::SideBar::kHeaderHeight + platform::SideBar::kBodyPadding +
                  (number - 1) * platform::SideBar::kItemHeight + platform::SideBar::kItemHeight / 2;
    const LPARAM at = MAKELPARAM(40, y);
    ::PostMessageA(bar, WM_MOUSEMOVE, 0, at);
    ::PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(bar, WM_LBUTTONUP, 0, at);
    for (int i = 0; i < 200; ++i) {
      for (HWND control : ChildrenOfClass(window_, WC_IPADDRESSA)) {
        if (ShowsAddress(control, address)) {
          address_ = control;
          return true;
        }
      }
      ::Sleep(25);
    }
    return false;
  }

  // The shown profile's IP address, as the user's typing leaves it.
  void SetAddress(BYTE a, BYTE b, BYTE c, BYTE d) {
    ::SendMessageA(address_, IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(a, b, c, d)));
  }

  // The press is handled when this returns; the release is posted by
  // ReleaseSave, so that two windows get theirs together.
  bool PressSave() {
    save_ = e2e::FindChildByText(window_, "Save");
    if (!save_) return false;
    RECT r;
    ::GetClientRect(save_, &r);
    centre_ = MAKELPARAM(r.right / 2, r.bottom / 2);
    ::SendMessageA(save_, WM_MOUSEMOVE, 0, centre_);
    ::SendMessageA(save_, WM_LBUTTONDOWN, MK_LBUTTON, centre_);
    return true;
  }
  void ReleaseSave() const { ::PostMessageA(save_, WM_LBUTTONUP, 0, centre_); }

  // The message box the window shows, or nullptr.
  HWND Box() const { return orvel_->Started() ? e2e::FindMainWindow(orvel_->Id(), "#32770") : nullptr; }
  std::string BoxText() const {
    std::string text;
    if (HWND box = Box()) {
      for (HWND child : ChildrenOfClass(box, "Static")) text += TextOf(child);
    }
    return text;
  }

 private:
  std::unique_ptr<e2e::ChildProcess> orvel_;
  HWND window_ = nullptr;
  HWND address_ = nullptr;
  HWND save_ = nullptr;
  LPARAM centre_ = 0;
};

// Each window checks that the file still holds what it loaded and then
// replaces it; were another window's replacement to come between the two, its
// change would be lost and neither window would say so. Both windows loaded
// the file before either saved, so every try ends with one of the changes in
// the file and a refusal in the other window that says why.
TEST(TwoWindows, SavingAtOneMomentLosesNoSaveUnseen) {
  const std::string start = "[Orvel Settings]\r\n#_profiles=2\r\n" + Profile(1) + Profile(2);
  const std::string changed[] = {"IP=10.0.1.77\r\n", "IP=10.0.2.77\r\n"};
  for (int attempt = 1; attempt <= 4; ++attempt) {
    SCOPED_TRACE("try " + std::to_string(attempt));
    e2e::TempDir dir;
    ASSERT_TRUE(e2e::Copy(e2e::ProgramPath("Orvel.exe"), dir.Path() + "\\Orvel.exe"));
    dir.WriteFile("Orvel.ini", start);
    Window first(dir.Path());
    Window second(dir.Path());
    ASSERT_TRUE(first.Opened() && second.Opened()) << "no main windows";
    ASSERT_TRUE(first.ShowProfile(1, "10.0.1.5"));
    ASSERT_TRUE(second.ShowProfile(2, "10.0.2.5"));
    first.SetAddress(10, 0, 1, 77);
    second.SetAddress(10, 0, 2, 77);
    ASSERT_TRUE(first.PressSave() && second.PressSave());
    first.ReleaseSave();
    second.ReleaseSave();

    bool has[] = {false, false};
    bool settled = false;
    std::string settings;
    for (int i = 0; i < 100 && !settled; ++i) {
      ::Sleep(50);
      settings = dir.ReadFile("Orvel.ini");
      has[0] = settings.find(changed[0]) != std::string::npos;
      has[1] = settings.find(changed[1]) != std::string::npos;
      settled = (has[0] && second.Box()) || (has[1] && first.Box());
    }
    const std::string says = first.BoxText() + second.BoxText();
    EXPECT_TRUE(settled) << "a save was lost unseen:\n" << settings << says;
    EXPECT_FALSE(has[0] && has[1]) << "both saves landed on a file that one of them had not loaded:\n" << settings;
    EXPECT_FALSE(first.Box() && second.Box()) << says;
    EXPECT_NE(std::string::npos, says.find("was changed since Orvel loaded it")) << says;
  }
}

}  // namespace

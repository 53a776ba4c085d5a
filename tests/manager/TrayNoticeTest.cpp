#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/BalloonHint.h"
#include "platform/PopupMenu.h"
#include "platform/TrayIcon.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {
namespace {

// The window minimised to the tray, the way a user leaves it there.
class TrayNotice : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteSettings(
        "[Orvel Settings]\r\n#_profiles=1\r\n[Profile1]\r\nprofile_name=Cafe - WLAN\r\nIP=\r\nSM=\r\nGW=\r\n"
        "DNS1=\r\nDNS2=\r\nproxy_IP=\r\nproxy_port=\r\nuse_ip=dhcp\r\nuse_dns=dhcp\r\nuse_proxy=0\r\n"
        "kill_browsers=0\r\nprofile_applied=0\r\n");
  }
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) Pump();
    return done();
  }

  // An activation writes execute.bat there.
  test_support::CurrentFolderForThisTest current{"zalt-tray-"};
};

TEST_F(TrayNotice, AnActivationFromTheTrayMenuWhileTheWindowIsHiddenShowsItsNoticeOnTheScreen) {
  orvel::TForm1& w = Open();
  HWND window = w.WindowHandle();
  ::SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(window); }));

  // A right click on the icon, then the profile's entry (after Exit and the maker's entry).
  w.PM_TrayIcon->OnPopup = [&w](platform::Component*) {
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
      ::PostMessageA(w.PM_TrayIcon->WindowHandle(), WM_KEYDOWN, key, 0);
    }
  };
  ::SendMessageA(w.TrayIcon->WindowHandle(), platform::TrayIcon::kCallbackMessage, 1, WM_RBUTTONUP);
  Pump();

  ASSERT_EQ("Cafe - WLAN is activated !", w.Hint->CurrentText());
  ASSERT_TRUE(w.Hint->Showing());
  EXPECT_FALSE(::IsWindowVisible(window));
  HWND balloon = w.Hint->WindowHandle();
  EXPECT_TRUE(::IsWindowVisible(balloon));
  RECT shown;
  ::GetWindowRect(balloon, &shown);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(balloon, MONITOR_DEFAULTTONULL), &monitor));
  RECT inside;
  ::IntersectRect(&inside, &shown, &monitor.rcWork);
  EXPECT_TRUE(::EqualRect(&inside, &shown)) << shown.left << "," << shown.top << " " << shown.right << ","
                                            << shown.bottom;
  // It points at the tray icon (or where the notification area is), not at
  // where the hidden window would be.
  const POINT tip = w.Hint->TipPoint();
  EXPECT_TRUE(::PtInRect(&monitor.rcWork, tip));
  const RECT icon = w.TrayIcon->ScreenRect();
  const RECT& work = monitor.rcWork;
  const POINT iconMiddle{std::max(work.left, std::min((icon.left + icon.right) / 2, work.right - 1)),
                         std::max(work.top, std::min((icon.top + icon.bottom) / 2, work.bottom - 1))};
  EXPECT_EQ(iconMiddle.x, tip.x);
  EXPECT_EQ(iconMiddle.y, tip.y);
}

}  // namespace
}  // namespace orvel_test

/*
 * Tests a tray icon loaded with click options that minimise to the tray and restore. The cases
 * cover its stored settings, single left clicks that toggle between shown and in the tray, and the
 * minimise button hiding the window. They also cover double clicks that do nothing, the
 * right-click menu, and a window left alone once the click options are removed. Notify sends the
 * callback message the shell would send, with id 1 and the mouse message in lParam.
 */
#include "platform/TrayIcon.h"

#include "ShellFixture.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"

using platform::TrayIcon;

namespace {

const char kTray[] =
    "  object TrayIcon: TJvTrayIcon\n"
    "    Active = True\n"
    "    Hint = 'Zalt Addrova'\n"
    "    PopupMenu = PM_TrayIcon\n"
    "    Visibility = [tvVisibleTaskBar, tvVisibleTaskList, tvAutoHide, tvRestoreClick, tvMinimizeClick]\n"
    "  end\n"
    "  object PM_TrayIcon: TJvPopupMenu\n"
    "    object Exit: TMenuItem\n"
    "      Caption = 'Exit'\n"
    "      OnClick = Picked\n"
    "    end\n"
    "  end\n";

class TrayIconTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    BuildShell(kTray);
    tray_ = &Get<TrayIcon>("TrayIcon");
    form_hwnd_ = form_->WindowHandle();
  }

  void Notify(UINT mouseMessage) {
    ::SendMessageA(tray_->WindowHandle(), TrayIcon::kCallbackMessage, 1, static_cast<LPARAM>(mouseMessage));
  }

  // In the tray means minimised and hidden; shown means neither.
  bool InTray() const { return ::IsIconic(form_hwnd_) && !::IsWindowVisible(form_hwnd_); }
  bool Shown() const { return !::IsIconic(form_hwnd_) && ::IsWindowVisible(form_hwnd_); }

  TrayIcon* tray_ = nullptr;
  HWND form_hwnd_ = nullptr;
};

}  // namespace

TEST_F(TrayIconTest, StoredSettingsAreTaken) {
  EXPECT_TRUE(tray_->Active());
  EXPECT_EQ("Zalt Addrova", tray_->Hint());
  EXPECT_EQ(&Get<platform::PopupMenu>("PM_TrayIcon"), tray_->Menu());
  EXPECT_EQ(platform::tvVisibleTaskBar | platform::tvVisibleTaskList | platform::tvAutoHide |
                platform::tvRestoreClick | platform::tvMinimizeClick,
            tray_->Visibility());
  EXPECT_NE(nullptr, tray_->Icon());
}

TEST_F(TrayIconTest, SingleLeftClicksMinimiseToTheTrayAndRestore) {
  ASSERT_TRUE(Shown());
  Notify(WM_LBUTTONDOWN);
  Notify(WM_LBUTTONUP);
  // Polled because the click takes effect only while messages are pumped, not within Notify.
  ASSERT_TRUE(PumpUntil([this] { return InTray(); }));
  Notify(WM_LBUTTONDOWN);
  Notify(WM_LBUTTONUP);
  ASSERT_TRUE(PumpUntil([this] { return Shown(); }));
}

TEST_F(TrayIconTest, TheMinimiseButtonLeavesOnlyTheTrayIcon) {
  ::SendMessageA(form_hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(PumpUntil([this] { return InTray(); }));
  // Only the button-up is sent, and it alone restores the window.
  Notify(WM_LBUTTONUP);
  ASSERT_TRUE(PumpUntil([this] { return Shown(); }));
}

TEST_F(TrayIconTest, ADoubleClickIsNotTwoSingleClicks) {
  Notify(WM_LBUTTONUP);
  Notify(WM_LBUTTONDBLCLK);
  Notify(WM_LBUTTONUP);
  // Waits past the double-click time so that any delayed single-click action would have run; the
  // window must still be shown.
  PumpFor(::GetDoubleClickTime() + 200);
  EXPECT_TRUE(Shown());
}

TEST_F(TrayIconTest, ARightClickOpensTheMenuInEitherState) {
  auto& menu = Get<platform::PopupMenu>("PM_TrayIcon");
  int opened = 0;
  menu.OnPopup = [&](platform::Component*) {
    ++opened;
    ::PostMessageA(menu.WindowHandle(), WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(menu.WindowHandle(), WM_KEYDOWN, VK_RETURN, 0);
  };
  // The posted down and return keys pick the first item, Exit, and close the menu, so the checks
  // right after each Notify see the picked item.
  Notify(WM_RBUTTONUP);
  EXPECT_TRUE(Shown());
  tray_->MinimizeToTray();
  EXPECT_TRUE(InTray());
  Notify(WM_RBUTTONUP);
  EXPECT_TRUE(InTray());
  EXPECT_EQ(2, opened);
  ASSERT_EQ(2u, picked_.size());
  // picked_ holds one entry per menu pick; the second came from the menu opened while in the tray.
  EXPECT_EQ(menu.Item(0), picked_[1]);
}

TEST_F(TrayIconTest, ATrayIconWithoutTheClickOptionsLeavesTheWindowAlone) {
  // Only tvVisibleTaskBar is left, which drops the restore, minimise and auto-hide options.
  tray_->SetVisibility(platform::tvVisibleTaskBar);
  Notify(WM_LBUTTONUP);
  PumpFor(::GetDoubleClickTime() + 200);
  EXPECT_TRUE(Shown());
  ::SendMessageA(form_hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PumpFor(50);
  // Without tvAutoHide, the minimised window stays visible, as after a normal minimise.
  EXPECT_TRUE(::IsIconic(form_hwnd_));
  EXPECT_TRUE(::IsWindowVisible(form_hwnd_));
}

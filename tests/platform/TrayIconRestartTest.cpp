// A restarted Explorer broadcasts "TaskbarCreated" and has forgotten every
// icon: the tray icon adds itself again, also in an elevated program.
#include <shellapi.h>

#include "ShellFixture.h"
#include "platform/TrayIcon.h"

using platform::TrayIcon;

namespace {

class TrayIconRestart : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    BuildShell("  object TrayIcon: TJvTrayIcon\n    Active = True\n    Hint = 'Zalt Addrova'\n  end\n");
    tray_ = &Get<TrayIcon>("TrayIcon");
  }

  // What the shell is asked about the tray's icon (it answers false for an
  // icon it does not hold).
  bool Shell(DWORD command) const {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = tray_->WindowHandle();
    data.uID = 1;
    return ::Shell_NotifyIconA(command, &data) != FALSE;
  }

  TrayIcon* tray_ = nullptr;
};

TEST_F(TrayIconRestart, TheBroadcastOfANewTaskBarAddsTheIconAgain) {
  ASSERT_TRUE(tray_->IconShown());
  ASSERT_TRUE(Shell(NIM_MODIFY));
  // As after Explorer's restart: the shell no longer holds the icon.
  ASSERT_TRUE(Shell(NIM_DELETE));
  ASSERT_FALSE(Shell(NIM_MODIFY));

  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutA(HWND_BROADCAST, ::RegisterWindowMessageA("TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 2000,
                        &ignored);
  Pump();
  EXPECT_TRUE(tray_->IconShown());
  EXPECT_TRUE(Shell(NIM_MODIFY)) << "the icon was not added again";
}

TEST_F(TrayIconRestart, TheBroadcastIsLetThroughWhereWindowsFiltersIt) {
  // Vista and later have the filter; XP (and so the program there) has not.
  HMODULE user32 = ::GetModuleHandleA("user32.dll");
  const bool filtered = ::GetProcAddress(user32, "ChangeWindowMessageFilter") != nullptr;
  EXPECT_EQ(filtered, tray_->TaskbarCreatedAllowed());
}

}  // namespace

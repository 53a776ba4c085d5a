#include <gtest/gtest.h>

#include "platform/Edit.h"
#include "platform/PlatformError.h"
#include "tests/platform/FormFixture.h"

namespace {

// A control that takes Enter as a dialog key and fails in its handler, as a
// button whose click handler cannot write its file does.
class FailingDefault : public platform::WinControl {
 public:
  using WinControl::WinControl;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == platform::CM_DIALOGKEY && wParam == VK_RETURN) {
      ++taken;
      throw platform::PlatformError("Unable to write to C:\\x.ini");
    }
    return WinControl::WndProc(msg, wParam, lParam);
  }
  int taken = 0;
};

class DialogKeys : public FormFixture {};

TEST_F(DialogKeys, AnErrorInADialogKeyHandlerGoesToTheDefaultHandler) {
  platform::Form& form = Build("  object Name: TEdit\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 21\n  end\n");
  auto* failing = new FailingDefault(&form);
  failing->SetBounds(8, 40, 80, 24);
  failing->SetParent(&form);
  platform::Application::Instance().SetTitle("Zalt Addrova");
  HWND edit = Get<platform::Edit>("Name").Handle();
  ::SetFocus(edit);
  ::PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(1, failing->taken);
  ASSERT_EQ(1u, boxes_.boxes.size());
  EXPECT_EQ("Unable to write to C:\\x.ini.", boxes_.boxes[0].text);
  EXPECT_EQ("Zalt Addrova", boxes_.boxes[0].caption);
  boxes_.boxes.clear();
  // The program runs on: the loop still delivers messages.
  ::PostMessageA(edit, WM_CHAR, 'a', 1);
  Pump();
  EXPECT_EQ("a", Get<platform::Edit>("Name").Text());
}

}  // namespace

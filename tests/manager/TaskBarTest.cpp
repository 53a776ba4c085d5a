/*
 * Checks that the application's task bar button is its own window, separate from the form, which
 * it owns. With the form set as main form, the test expects exactly one such window on this
 * thread. Its text stays the application title while the form's caption changes. It is hidden
 * while the form is minimised to the tray and shown again on restore.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Application.h"
#include "platform/TrayIcon.h"
#include "tests/manager/MainWindowFixture.h"

namespace orvel_test {
namespace {

// Enumeration callback; it returns TRUE so every window of the thread is visited, and
// WS_EX_APPWINDOW counts a window even if it is a tool window.
BOOL CALLBACK CollectTaskBarWindow(HWND hwnd, LPARAM list) {
  const LONG exStyle = ::GetWindowLongA(hwnd, GWL_EXSTYLE);
  if (::IsWindowVisible(hwnd) && !::GetWindow(hwnd, GW_OWNER) &&
      ((exStyle & WS_EX_APPWINDOW) || !(exStyle & WS_EX_TOOLWINDOW))) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  }
  return TRUE;
}

// The windows of this thread that the task bar shows a button for: visible,
// top-level, owned by no other window, and no tool window.
std::vector<HWND> TaskBarWindows() {
  std::vector<HWND> found;
  ::EnumThreadWindows(::GetCurrentThreadId(), CollectTaskBarWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string TextOf(HWND hwnd) {
  // Titles longer than 127 characters come back cut short.
  char text[128] = {};
  ::GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

class TaskBar : public MainWindowTest {
 protected:
  void TearDown() override {
    platform::Application::Instance().SetMainForm(nullptr);
    MainWindowTest::TearDown();
  }
};

TEST_F(TaskBar, TheButtonShowsTheApplicationTitleWhileTheCaptionAnimates) {
  orvel::TForm1& w = Open();
  platform::Application::Instance().SetMainForm(&w);
  Pump();
  const std::vector<HWND> buttons = TaskBarWindows();
  ASSERT_EQ(1u, buttons.size());
  const HWND button = buttons[0];
  EXPECT_NE(w.WindowHandle(), button);
  // The button window owns the form, so the form itself gets no button.
  EXPECT_EQ(button, ::GetWindow(w.WindowHandle(), GW_OWNER));

  std::set<std::string> captions, buttonTexts;
  const DWORD start = ::GetTickCount();
  // Unsigned subtraction keeps the elapsed time right across a tick counter wraparound.
  while (::GetTickCount() - start < 800) {
    Pump();
    captions.insert(TextOf(w.WindowHandle()));
    buttonTexts.insert(TextOf(button));
  }
  // More than three distinct captions in 800 ms shows the caption animated.
  EXPECT_GT(captions.size(), 3u);
  EXPECT_EQ(std::set<std::string>{"Zalt Addrova"}, buttonTexts);

  // Minimised to the tray the button goes; restored from the tray it is back.
  ::SendMessageA(w.WindowHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Pumps at most 100 times, stopping once the button is hidden.
  for (int i = 0; i < 100 && ::IsWindowVisible(button); ++i) Pump();
  EXPECT_FALSE(::IsWindowVisible(w.WindowHandle()));
  EXPECT_TRUE(TaskBarWindows().empty());
  w.TrayIcon->RestoreFromTray();
  for (int i = 0; i < 100 && !::IsWindowVisible(button); ++i) Pump();
  EXPECT_TRUE(::IsWindowVisible(w.WindowHandle()));
  EXPECT_EQ(std::vector<HWND>{button}, TaskBarWindows());
}

}  // namespace
}  // namespace orvel_test

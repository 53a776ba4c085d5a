#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "platform/Bitmap.h"
#include "platform/GdiObject.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/ScreenPixels.h"

namespace orvel_test {
namespace {

const char kVersionKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion";
const char kComputerNameKey[] = "System\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName";

std::string ReadText(const char* path, const char* name) {
  char value[256] = {};
  DWORD size = sizeof value - 1;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::string();
  ::RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  return value;
}

void WriteText(const char* path, const char* name, const std::string& text) {
  HKEY key = nullptr;
  ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
  ::RegCloseKey(key);
}

BOOL CALLBACK FindShownTooltip(HWND hwnd, LPARAM found) {
  char name[64] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  if (std::string(name) != TOOLTIPS_CLASSA || !::IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

// The longest computer name, a long product name and an active profile whose
// name holds an ampersand, as a user's machine may have them.
class Banner : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    productName = ReadText(kVersionKey, "ProductName");
    computerName = ReadText(kComputerNameKey, "ComputerName");
    WriteText(kVersionKey, "ProductName", "Microsoft Windows Vista (TM) Home Premium Edition");
    WriteText(kComputerNameKey, "ComputerName", "ZALTWORKSTATION");
    WriteSettings("[Orvel Settings]\r\n#_profiles=1\r\nlast_pai=1\r\n[Profile1]\r\n"
                  "profile_name=Dhcp & Co at the office - Local Area Connection 2\r\nprofile_applied=1\r\n");
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    WriteText(kVersionKey, "ProductName", productName);
    WriteText(kComputerNameKey, "ComputerName", computerName);
  }

  // The tooltip that shows once the mouse rests where it is, if any.
  HWND AwaitShownTooltip() {
    HWND shown = nullptr;
    for (int i = 0; i < 150 && !shown; ++i) {
      Pump();
      ::EnumThreadWindows(::GetCurrentThreadId(), FindShownTooltip, reinterpret_cast<LPARAM>(&shown));
    }
    return shown;
  }

  std::vector<platform::Label*> Labels(orvel::TForm1& w) {
    return {w.L_ProfileActivated, w.L_PCName, w.L_OS, w.L_CPU, w.L_RAM};
  }

  std::string productName, computerName;
};

// The text a tooltip shows now.
std::string ShownText(HWND tooltip) {
  char text[2048] = {};
  ::SendMessageA(tooltip, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// The shown text with its lines broken at blanks joined again.
std::string AsOneLine(std::string text) {
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

TEST_F(Banner, LabelsKeepToTheirOwnPlacesCutLongTextsAtTheEndAndShowThemWholeAsTooltips) {
  orvel::TForm1& w = Open();
  ASSERT_EQ("Computer Name: ZALTWORKSTATION", w.L_PCName->Caption());
  EXPECT_EQ("Profile Activated: Dhcp & Co at the office - Local Area Connection 2", w.L_ProfileActivated->Caption());
  EXPECT_EQ("Dhcp & Co at the office - Local Area Connection 2", w.PM_TrayIcon->Item(4)->Caption());
  EXPECT_FALSE(w.PM_TrayIcon->ShowAccelChar());
  ASSERT_EQ(0u, w.L_OS->Caption().find("OS: Microsoft Windows Vista (TM) Home Premium Edition "));

  const std::vector<platform::Label*> labels = Labels(w);
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i]->Name());
    EXPECT_FALSE(labels[i]->ShowAccelChar());
    EXPECT_EQ(platform::EllipsisPosition::End, labels[i]->EllipsisPosition());
    EXPECT_EQ(labels[i]->Caption(), labels[i]->Hint());
    const RECT a = labels[i]->BoundsRect();
    EXPECT_LE(a.right, w.ClientWidth());
    for (size_t j = i + 1; j < labels.size(); ++j) {
      const RECT b = labels[j]->BoundsRect();
      RECT both;
      EXPECT_FALSE(::IntersectRect(&both, &a, &b)) << labels[j]->Name();
    }
  }
  // Both long texts need more room than they have, so they are the ones cut.
  for (platform::Label* label : {w.L_ProfileActivated, w.L_OS}) {
    EXPECT_GT(label->TextSize().cx, label->Width()) << label->Name();
  }

  // The mouse over the banner text, where a press drags the window: the tooltip shows the whole text.
  platform::Label& os = *w.L_OS;
  POINT at{os.Left() + os.Width() / 2, os.Top() + os.Height() / 2};
  ::ClientToScreen(w.WindowHandle(), &at);
  ASSERT_EQ(HTCAPTION, ::SendMessageA(w.WindowHandle(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)));
  ::SetCursorPos(at.x, at.y);
  // One move, then the mouse rests there as the tooltip waits for it to.
  ::PostMessageA(w.WindowHandle(), WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(at.x, at.y));
  HWND tooltip = AwaitShownTooltip();
  ASSERT_NE(nullptr, tooltip);
  EXPECT_EQ(os.Caption(), AsOneLine(ShownText(tooltip)));
}


// White pixels: the banner's texts are white on its green picture.
int WhitePixels(const platform::Bitmap& image, const RECT& r) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) count += image.PixelAt(x, y) == 0xFFFFFFu;
  }
  return count;
}

TEST_F(Banner, TheActivatedProfileIsInLargerBoldTypeAndHasTheRowUpToTheComputerName) {
  orvel::TForm1& w = Open();
  const platform::Label& label = *w.L_ProfileActivated;
  const platform::Label& name = *w.L_PCName;
  // The computer name keeps to its text at the right; the profile's text
  // runs up to it, a gap between, and is still cut there.
  EXPECT_EQ(name.TextSize().cx, name.Width());
  EXPECT_EQ(690, name.Left() + name.Width());
  EXPECT_EQ(name.Left() - orvel::BannerGap, label.Left() + label.Width());
  EXPECT_GT(label.TextSize().cx, label.Width());

  LOGFONTA font{};
  ::GetObjectA(label.GetFont().Handle(), sizeof font, &font);
  EXPECT_GE(font.lfWeight, FW_BOLD);
  EXPECT_LT(font.lfHeight, w.GetFont().Height());
  // Bold as the screen shows it: in the same room, the text lights half as
  // many pixels again as it does in the regular weight.
  platform::Bitmap shown;
  test_support::ShownImage(w.WindowHandle(), shown);
  platform::Bitmap regular;
  regular.SetSize(label.Width(), label.Height());
  font.lfWeight = FW_NORMAL;
  platform::OwnedFont regularFont(::CreateFontIndirectA(&font));
  {
    platform::SelectGuard select(regular.DC(), regularFont.Get());
    ::SetTextColor(regular.DC(), RGB(255, 255, 255));
    ::SetBkColor(regular.DC(), RGB(0, 0, 0));
    RECT r{0, 0, label.Width(), label.Height()};
    ::DrawTextA(regular.DC(), label.Caption().c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP);
  }
  const int bold = WhitePixels(shown, label.BoundsRect());
  const int plain = WhitePixels(regular, RECT{0, 0, label.Width(), label.Height()});
  EXPECT_GT(bold * 10, plain * 12) << bold << " white pixels, " << plain << " in the regular weight";
}

// The mouse moves to the point as a user moves it: through the system's input.
void MoveMouseTo(POINT at) {
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dx = ::MulDiv(at.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
  move.mi.dy = ::MulDiv(at.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(1, &move, sizeof move);
}

std::string LettersOf(const std::string& text) {
  std::string letters;
  for (char c : text) {
    if (c != ' ' && c != '\r' && c != '\n') letters += c;
  }
  return letters;
}

TEST_F(Banner, TheTooltipsOfAProfileNameLongerThanTheScreenShowEveryLetterInsideTheWorkArea) {
  std::string name;
  while (name.size() < 260) name += "Zalt";
  const std::string profile = name + " - LAN";
  WriteSettings("[Orvel Settings]\r\n#_profiles=1\r\nlast_pai=1\r\n[Profile1]\r\nprofile_name=" + profile +
                "\r\nprofile_applied=1\r\n");
  for (const bool overBanner : {true, false}) {
    SCOPED_TRACE(overBanner ? "over the banner" : "over the profile's item");
    orvel::TForm1& w = Open();
    const std::string hint = overBanner ? "Profile Activated: " + profile : profile;
    ASSERT_EQ(hint, overBanner ? w.L_ProfileActivated->Hint() : w.XPBar_Profiles->Item(0)->Hint());
    const RECT place = overBanner ? w.L_ProfileActivated->BoundsRect() : w.XPBar_Profiles->ItemRect(0);
    POINT at{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ::ClientToScreen(overBanner ? w.WindowHandle() : w.XPBar_Profiles->WindowHandle(), &at);
    MoveMouseTo(at);
    HWND tooltip = AwaitShownTooltip();
    ASSERT_NE(nullptr, tooltip);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT shown, inside;
    ::GetWindowRect(tooltip, &shown);
    ::IntersectRect(&inside, &shown, &monitor.rcWork);
    EXPECT_TRUE(::EqualRect(&inside, &shown)) << shown.left << "," << shown.top << " " << shown.right << ","
                                              << shown.bottom;
    // Every letter is in the lines the tooltip shows, and they fit inside it.
    const std::string text = ShownText(tooltip);
    EXPECT_EQ(LettersOf(hint), LettersOf(text));
    platform::OwnedDC measuring(::CreateCompatibleDC(nullptr));
    platform::SelectGuard font(measuring.Get(), reinterpret_cast<HFONT>(::SendMessageA(tooltip, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(measuring.Get(), &metrics);
    RECT client;
    ::GetClientRect(tooltip, &client);
    int lines = 0;
    for (size_t start = 0; start <= text.size(); ++lines) {
      size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, (end > start && text[end - 1] == '\r' ? end - 1 : end) - start);
      SIZE size{};
      ::GetTextExtentPoint32A(measuring.Get(), line.c_str(), static_cast<int>(line.size()), &size);
      EXPECT_LE(size.cx, client.right) << line;
      start = end + 1;
    }
    EXPECT_GT(lines, 2);
    EXPECT_LE(lines * metrics.tmHeight, client.bottom) << lines << " lines";
    form.reset();
    Pump();
  }
}

}  // namespace
}  // namespace orvel_test

#include <gtest/gtest.h>

#include "platform/LabeledEdit.h"
#include "platform/Panel.h"
#include "platform/SideBar.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/ScreenPixels.h"

namespace orvel_test {
namespace {

// The most profiles the program keeps and more interfaces than the column's
// height can show: every row must be reachable with real mouse messages.
class LeftColumn : public MainWindowTest {
 protected:
  static constexpr int kInterfaces = 25;
  static constexpr int kProfiles = 20;

  void SetUp() override {
    MainWindowTest::SetUp();
    std::vector<Adapter> adapters;
    for (int i = 0; i <= kInterfaces; ++i) {
      Adapter a;
      a.key = std::string(i < 10 ? "{C0" : "{C") + std::to_string(i) + "}";  // enumerated by name
      a.name = "Connection " + std::to_string(i);
      adapters.push_back(a);
    }
    WriteAdapters(adapters);
    std::string settings = "[Orvel Settings]\r\n#_profiles=" + std::to_string(kProfiles) + "\r\n";
    for (int n = 1; n <= kProfiles; ++n) {
      settings += "[Profile" + std::to_string(n) + "]\r\nprofile_name=Profile " + std::to_string(n) +
                  " - Connection 1\r\n";
    }
    WriteSettings(settings);
  }

  static POINT ScreenPoint(platform::SideBar& bar, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(bar.WindowHandle(), &p);
    return p;
  }

  // True when the whole row is on the screen as a part of its bar.
  static bool RowShown(platform::SideBar& bar, const RECT& row) {
    for (int y : {static_cast<int>(row.top) + 1, static_cast<int>(row.bottom) - 2}) {
      if (::WindowFromPoint(ScreenPoint(bar, (row.left + row.right) / 2, y)) != bar.WindowHandle()) return false;
    }
    return true;
  }

  // Scrolls the column down, with the scroll bar or the wheel, until the row shows.
  void ScrollTo(orvel::TForm1& w, platform::SideBar& bar, const RECT& row, bool wheel) {
    RECT column;
    ::GetWindowRect(w.Panel_Left->WindowHandle(), &column);
    const POINT overColumn{(column.left + column.right) / 2, column.top + 40};
    for (int step = 0; step < 100 && !RowShown(bar, row); ++step) {
      if (wheel) {
        ::PostMessageA(::GetFocus() ? ::GetFocus() : w.WindowHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                       MAKELPARAM(overColumn.x, overColumn.y));
      } else {
        ::SendMessageA(::GetParent(bar.WindowHandle()), WM_VSCROLL, SB_LINEDOWN, 0);
      }
      Pump();
    }
  }

  void Click(platform::SideBar& bar, const RECT& r) {
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    ::SendMessageA(bar.WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::SendMessageA(bar.WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageA(bar.WindowHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Pump();
  }
};

TEST_F(LeftColumn, EveryInterfaceAndProfileCanBeClickedAndContactStillOpens) {
  orvel::TForm1& w = Open();
  ASSERT_EQ(kInterfaces, w.XPBar_NICs->ItemCount());
  ASSERT_EQ(kProfiles, w.XPBar_Profiles->ItemCount());
  for (int i = 0; i < kInterfaces; ++i) {
    const RECT row = w.XPBar_NICs->ItemRect(i);
    ScrollTo(w, *w.XPBar_NICs, row, false);
    ASSERT_TRUE(RowShown(*w.XPBar_NICs, row)) << "interface " << i;
    Click(*w.XPBar_NICs, row);
    EXPECT_EQ("Connection " + std::to_string(i + 1), w.LE_NIC->Text());
  }
  for (int i = 0; i < kProfiles; ++i) {
    const RECT row = w.XPBar_Profiles->ItemRect(i);
    ScrollTo(w, *w.XPBar_Profiles, row, true);
    ASSERT_TRUE(RowShown(*w.XPBar_Profiles, row)) << "profile " << i + 1;
    Click(*w.XPBar_Profiles, row);
    EXPECT_EQ("Profile " + std::to_string(i + 1), w.LE_NewProfile->Text());
    EXPECT_EQ(i, w.SelectedProfileIndex);
  }

  // "Contact" keeps its place at the bottom: its header opens it, its items
  // hand their addresses to the shell, and no profile is picked on the way.
  platform::SideBar& contact = *w.XPBar_Contact;
  ASSERT_TRUE(contact.Collapsed());
  ASSERT_TRUE(RowShown(contact, contact.HeaderRect()));
  Click(contact, contact.HeaderRect());
  ASSERT_FALSE(contact.Collapsed());
  shell.calls.clear();
  for (int i : {0, 1}) {
    ASSERT_TRUE(RowShown(contact, contact.ItemRect(i))) << "contact " << i;
    Click(contact, contact.ItemRect(i));
  }
  ASSERT_EQ(2u, shell.calls.size());
  EXPECT_EQ(orvel::MakerContactAddress, shell.calls[0].file);
  EXPECT_EQ(orvel::MakerWebAddress, shell.calls[1].file);
  EXPECT_EQ(kProfiles - 1, w.SelectedProfileIndex);
}

TEST_F(LeftColumn, BarsWidenedWhenTheScrollBarGoesShowTheirNewPictureWhole) {
  orvel::TForm1& w = Open();
  platform::SideBar* folded[] = {w.XPBar_NICs, w.XPBar_Profiles};
  const int narrow = w.XPBar_NICs->Width();
  for (platform::SideBar* bar : folded) Click(*bar, bar->HeaderRect());
  ASSERT_TRUE(w.XPBar_NICs->Collapsed() && w.XPBar_Profiles->Collapsed());
  // Both folded, the column needs no scroll bar, and the bars take its place.
  ASSERT_GT(w.XPBar_NICs->Width(), narrow);
  for (platform::SideBar* bar : folded) {
    ASSERT_EQ(w.XPBar_NICs->Width(), bar->Width());
    platform::Bitmap shown, composed;
    test_support::ShownImage(bar->WindowHandle(), shown);
    test_support::ComposedImage(bar->WindowHandle(), composed);
    EXPECT_EQ("", test_support::PictureDifference(composed, shown)) << bar->Caption();
  }
}

}  // namespace
}  // namespace orvel_test

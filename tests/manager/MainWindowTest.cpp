/*
 * Start-up and window-behaviour tests of the main window, each run against registry adapter keys
 * and a settings file written beforehand. Each test opens the real form and pumps its messages. It
 * then reads controls, public fields and the recorded message boxes. The adapter tests trace how
 * registry values reach the interfaces bar and the address edits after a click. The window tests
 * check drag hit testing and that the tray's exit entry and the close box end the application
 * alike.
 */
#include <gtest/gtest.h>

#include "controls/GlossButton.h"
#include "platform/CheckBox.h"
#include "platform/IPAddressEdit.h"
#include "platform/Label.h"
#include "platform/LabeledEdit.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "platform/StatusBar.h"
#include "platform/Switch.h"
#include "tests/manager/MainWindowFixture.h"

namespace orvel_test {
namespace {

using Start = MainWindowTest;

// With neither file nor adapters, the window shows zero of 20 profiles and only four tray entries.
// Static IP and DNS are chosen, the proxy fields are off, and no box is shown.
TEST_F(Start, WithoutSettingsFileOrAdapters) {
  orvel::TForm1& w = Open();
  EXPECT_EQ("Used / Max Profiles: 0 / 20", w.StatusBar1->PanelText(0));
  EXPECT_EQ(0, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ(0, w.XPBar_NICs->ItemCount());
  EXPECT_EQ(4, w.PM_TrayIcon->Count());
  EXPECT_EQ("", w.L_ProfileActivated->Caption());
  EXPECT_TRUE(w.CB_UseIP->Checked());
  EXPECT_TRUE(w.CB_UseDNS->Checked());
  EXPECT_TRUE(w.UseStaticIP);
  EXPECT_TRUE(w.UseStaticDNS);
  EXPECT_TRUE(w.IPA_IP->Enabled());
  EXPECT_TRUE(w.IPA_DNS1->Enabled());
  EXPECT_FALSE(w.IPA_Proxy->Enabled());
  EXPECT_FALSE(w.LE_Port->Enabled());
  EXPECT_FALSE(w.CB_KillBrowsers->Enabled());
  EXPECT_FALSE(w.Button_Save->Enabled());
  EXPECT_FALSE(w.Button_Delete->Enabled());
  EXPECT_TRUE(w.Button_ApplyProfile->Enabled());
  EXPECT_FALSE(w.JvSwitch1->Enabled());
  EXPECT_EQ(700, w.ClientWidth());
  EXPECT_EQ(513, w.ClientHeight());
  EXPECT_TRUE(boxes.boxes.empty());
  // ProgramDir keeps the trailing backslash: "C:\t\app.exe" gives "C:\t\".
  EXPECT_EQ(platform::Application::Instance().ExeName().substr(
                0, platform::Application::Instance().ExeName().find_last_of('\\') + 1),
            w.ProgramDir);
  EXPECT_EQ(0u, w.L_PCName->Caption().find("Computer Name: "));
  EXPECT_EQ(0u, w.L_RAM->Caption().find("Total RAM: "));
}

// The window is laid out for Tahoma: where the font is missing (Wine without
// its own fonts) a wider one stands in and cuts texts.
TEST_F(Start, TheWindowsTextsAreSetInTahoma) {
  orvel::TForm1& w = Open();
  // Three controls of different kinds stand for the whole window.
  const HWND windows[] = {w.CB_KillBrowsers->WindowHandle(), w.LE_ProfileID->WindowHandle(),
                          w.StatusBar1->WindowHandle()};
  for (HWND window : windows) {
    HDC dc = ::GetDC(window);
    // The control's own font is selected into its DC so that GetTextFace names the face the
    // control draws with; the old object is restored before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)));
    char face[LF_FACESIZE] = {};
    ::GetTextFaceA(dc, sizeof face, face);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    EXPECT_STREQ("Tahoma", face);
  }
}

// Each profile holds only a name and an applied flag. last_pai=2, with profile 2 applied, sets
// both the activated label and LastAppliedProfile.
TEST_F(Start, ThreeProfilesWithTheSecondActive) {
  WriteSettings(
      "[Orvel Settings]\r\n#_profiles=3\r\nlast_pai=2\r\n"
      "[Profile1]\r\nprofile_name=Home - LAN\r\nprofile_applied=0\r\n"
      "[Profile2]\r\nprofile_name=Work - LAN\r\nprofile_applied=1\r\n"
      "[Profile3]\r\nprofile_name=Cafe - WLAN\r\nprofile_applied=0\r\n");
  orvel::TForm1& w = Open();
  EXPECT_EQ("Used / Max Profiles: 3 / 20", w.StatusBar1->PanelText(0));
  // Seven entries are the four of the empty start plus one per profile, at indexes 4 to 6. The
  // applied profile's entry is disabled, carries its number "2" as hint, and uses image 4.
  ASSERT_EQ(7, w.PM_TrayIcon->Count());
  EXPECT_TRUE(w.PM_TrayIcon->Item(4)->Enabled());
  EXPECT_FALSE(w.PM_TrayIcon->Item(5)->Enabled());
  EXPECT_TRUE(w.PM_TrayIcon->Item(6)->Enabled());
  EXPECT_EQ("2", w.PM_TrayIcon->Item(5)->Hint());
  EXPECT_EQ(4, w.PM_TrayIcon->Item(5)->ImageIndex());
  EXPECT_EQ("Work - LAN", w.PM_TrayIcon->Item(5)->Caption());
  EXPECT_EQ("Cafe - WLAN", w.XPBar_Profiles->Item(2)->Caption());
  EXPECT_EQ("Cafe - WLAN", w.XPBar_Profiles->Item(2)->Hint());
  EXPECT_EQ("Profile Activated: Work - LAN", w.L_ProfileActivated->Caption());
  EXPECT_EQ(2, w.LastAppliedProfile);
}

// An empty service pack still leaves its separating space, giving two spaces before the version.
// RAM is cut down to whole MiB: 1073741823 bytes is one byte short of 1024 MiB and shows 1023, and
// 1048575 shows 0.
TEST(BannerTexts, FollowTheirFixedPieces) {
  EXPECT_EQ("OS: Microsoft Windows XP  (5.1.2600)", orvel::OSLabelText("Microsoft Windows XP", "", 5, 1, 2600));
  EXPECT_EQ("OS: Windows 7 Service Pack 1 (6.1.7601)", orvel::OSLabelText("Windows 7", "Service Pack 1", 6, 1, 7601));
  EXPECT_EQ("Total RAM: 1023 MB", orvel::RAMLabelText(1073741823u));
  EXPECT_EQ("Total RAM: 1024 MB", orvel::RAMLabelText(1073741824u));
  EXPECT_EQ("Total RAM: 0 MB", orvel::RAMLabelText(1048575u));
}

using Interfaces = MainWindowTest;

Adapter MakeAdapter(const std::string& key, const std::string& name, const std::string& ip,
                    const std::string& dns = "") {
  Adapter a;
  a.key = key;
  a.name = name;
  a.ipAddresses = MultiSz({ip});
  a.subnetMasks = MultiSz({"255.255.255.0"});
  a.gateways = MultiSz({"10.0.0.1"});
  a.nameServer = dns;
  return a;
}

// The first adapter is not listed, yet AdapterKeys holds all three keys. Item 1 therefore shows
// the third adapter's values, with its name-server string split at the comma.
TEST_F(Interfaces, FirstAdapterIsNeverListedAndItemsKeepTheirAdapters) {
  WriteAdapters({MakeAdapter("{A0}", "Loopback", "127.0.0.1"), MakeAdapter("{A1}", "LAN", "10.0.0.5", "10.0.0.2"),
                 MakeAdapter("{A2}", "WLAN", "192.168.1.7", "192.168.1.1,8.8.4.4")});
  orvel::TForm1& w = Open();
  ASSERT_EQ(2, w.XPBar_NICs->ItemCount());
  EXPECT_EQ("LAN", w.XPBar_NICs->Item(0)->Caption());
  EXPECT_EQ("WLAN", w.XPBar_NICs->Item(1)->Hint());
  ASSERT_EQ(3u, w.AdapterKeys.size());

  ClickItem(w.XPBar_NICs, 1);
  EXPECT_EQ("WLAN", w.LE_NIC->Text());
  EXPECT_EQ("WLAN", w.SelectedInterfaceName);
  EXPECT_EQ("192.168.1.7", w.IPA_IP->Text());
  EXPECT_EQ("255.255.255.0", w.IPA_SM->Text());
  EXPECT_EQ("10.0.0.1", w.IPA_GW->Text());
  EXPECT_EQ("192.168.1.1", w.IPA_DNS1->Text());
  EXPECT_EQ("8.8.4.4", w.IPA_DNS2->Text());
  EXPECT_TRUE(w.JvSwitch1->Enabled());

  // LAN's name server holds one address, so DNS2 shows 0.0.0.0.
  ClickItem(w.XPBar_NICs, 0);
  EXPECT_EQ("10.0.0.5", w.IPA_IP->Text());
  EXPECT_EQ("10.0.0.2", w.IPA_DNS1->Text());
  EXPECT_EQ("0.0.0.0", w.IPA_DNS2->Text());
}

// The adapter without a connection key is dropped. The only item is Third, and clicking it reads
// Third's interface values, not Ghost's.
TEST_F(Interfaces, AnAdapterWithoutConnectionKeyIsSkipped) {
  Adapter missing = MakeAdapter("{B1}", "Ghost", "10.9.9.9");
  missing.hasConnection = false;
  WriteAdapters({MakeAdapter("{B0}", "First", "1.1.1.1"), missing, MakeAdapter("{B2}", "Third", "10.3.3.3")});
  orvel::TForm1& w = Open();
  ASSERT_EQ(1, w.XPBar_NICs->ItemCount());
  EXPECT_EQ("Third", w.XPBar_NICs->Item(0)->Caption());
  ClickItem(w.XPBar_NICs, 0);
  EXPECT_EQ("10.3.3.3", w.IPA_IP->Text());
}

// The single adapter is the first one, which is never listed.
TEST_F(Interfaces, ASingleAdapterGivesNoItem) {
  WriteAdapters({MakeAdapter("{C0}", "Only", "1.1.1.1")});
  EXPECT_EQ(0, Open().XPBar_NICs->ItemCount());
}

// Of two IP addresses, the first is shown. Name servers split at the first comma only. A trailing
// comma leaves an empty second part, shown as 0.0.0.0. A space is no separator, so the whole
// string is no address and both fields show 0.0.0.0. With three addresses, the rest after the
// first comma is no single address, so DNS2 shows 0.0.0.0.
TEST_F(Interfaces, TwoAddressesShowTheFirstAndNameServersSplitAtTheFirstComma) {
  struct Case {
    const char* nameServer;
    const char* dns1;
    const char* dns2;
  } cases[] = {
      {"10.1.1.1,10.2.2.2", "10.1.1.1", "10.2.2.2"}, {"10.1.1.1", "10.1.1.1", "0.0.0.0"},
      {"10.1.1.1,", "10.1.1.1", "0.0.0.0"},          {"10.1.1.1 10.2.2.2", "0.0.0.0", "0.0.0.0"},
      {"10.1.1.1,10.2.2.2,10.3.3.3", "10.1.1.1", "0.0.0.0"},
  };
  for (const Case& c : cases) {
    // The empty address is replaced at once. WriteAdapters clears the previous round's keys, and
    // form.reset closes the window before the next Open.
    Adapter a = MakeAdapter("{D1}", "LAN", "");
    a.ipAddresses = MultiSz({"10.0.0.5", "10.0.0.6"});
    a.nameServer = c.nameServer;
    WriteAdapters({MakeAdapter("{D0}", "First", "1.1.1.1"), a});
    orvel::TForm1& w = Open();
    ASSERT_EQ(1, w.XPBar_NICs->ItemCount());
    ClickItem(w.XPBar_NICs, 0);
    EXPECT_EQ("10.0.0.5", w.IPA_IP->Text()) << c.nameServer;
    EXPECT_EQ(c.dns1, w.IPA_DNS1->Text()) << c.nameServer;
    EXPECT_EQ(c.dns2, w.IPA_DNS2->Text()) << c.nameServer;
    form.reset();
  }
}

// The DWORD-typed Name gives one box and ends the adapter scan there, so Later is not listed
// either. The status bar keeps its "Max Profiles" text because the later step that fills in the
// used count never ran.
TEST_F(Interfaces, AWrongTypedNameStopsStartUpWithTheRegistryMessage) {
  Adapter bad = MakeAdapter("{E1}", "", "1.2.3.4");
  bad.nameAsDword = true;
  WriteAdapters({MakeAdapter("{E0}", "First", "1.1.1.1"), bad, MakeAdapter("{E2}", "Later", "1.1.1.2")});
  orvel::TForm1& w = Open();
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("Invalid data type for 'Name'", boxes.boxes[0].text);
  EXPECT_EQ("Zalt Addrova", boxes.boxes[0].caption);
  EXPECT_EQ(0, w.XPBar_NICs->ItemCount());
  // The later start-up steps did not run, and the window is open all the same.
  EXPECT_EQ("Max Profiles: 20", w.StatusBar1->PanelText(0));
  EXPECT_TRUE(::IsWindowVisible(w.WindowHandle()));
}

using Window = MainWindowTest;

// WM_NCHITTEST takes screen coordinates, while ChildWindowFromPointEx takes the form's client
// coordinates, so each point is kept in both forms. The message goes to the visible child under
// the point, or to the form itself.
TEST_F(Window, IsDraggedByItsBannerOnly) {
  orvel::TForm1& w = Open();
  auto hitAt = [&](int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(w.WindowHandle(), &p);
    POINT c{x, y};
    HWND target = ::ChildWindowFromPointEx(w.WindowHandle(), c, CWP_SKIPINVISIBLE);
    return ::SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  };
  EXPECT_EQ(HTCAPTION, hitAt(20, 20));    // the banner
  EXPECT_EQ(HTCAPTION, hitAt(600, 16));   // a banner label
  EXPECT_EQ(HTCLIENT, hitAt(400, 300));   // the editor panel
  EXPECT_NE(HTCAPTION, hitAt(300, 505));  // the status bar
}

// Each round opens a fresh form and makes it the main form. Either way of ending empties
// AdapterKeys.
TEST_F(Window, ExitAndTheCloseBoxEndTheApplicationAlike) {
  for (bool useExit : {true, false}) {
    orvel::TForm1& w = Open();
    platform::Application::Instance().SetMainForm(&w);
    if (useExit) {
      // The pump that runs the menu takes the quit message: the application
      // notes it as the end of its loop.
      PickTrayEntry(0);
      EXPECT_TRUE(platform::Application::Instance().Terminated());
    } else {
      ::SendMessageA(w.WindowHandle(), WM_CLOSE, 0, 0);
      MSG msg;
      EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
      EXPECT_EQ(0, static_cast<int>(msg.wParam));
    }
    EXPECT_TRUE(w.AdapterKeys.empty());
    platform::Application::Instance().SetMainForm(nullptr);
    form.reset();
  }
  // Neither way of ending left a settings file behind.
  EXPECT_FALSE(::GetFileAttributesA(SettingsPath().c_str()) != INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace orvel_test

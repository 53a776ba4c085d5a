/*
 * Drives the main window through its own controls against a real settings file: each test opens
 * the form from the ProfileWindowTest fixture, picks interfaces, types names, clicks boxes,
 * buttons or tray entries, then compares the settings text, the batch file, the shell calls
 * recorded by the fixture and the state of lists, labels and buttons. kTwoProfilesActivated is
 * both the result the first test must produce and the starting file of later ones. The first four
 * tray entries are not profiles, so profile n sits at tray index n + 3, with hint n and image
 * index n + 2.
 */
#include <gtest/gtest.h>

#include "controls/GlossButton.h"
#include "platform/BalloonHint.h"
#include "platform/CheckBox.h"
#include "platform/FileUtils.h"
#include "platform/IPAddressEdit.h"
#include "platform/Label.h"
#include "platform/LabeledEdit.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "platform/StatusBar.h"
#include "platform/Switch.h"
#include "tests/manager/MainWindowFixture.h"

namespace orvel_test {
namespace {

// Saving, showing, deleting and activating through the window's own
// controls: a wrong or missing binding fails here.
using Profiles = ProfileWindowTest;

// Profile 2 shows how unticked Use IP and Use DNS are stored: use_ip and use_dns read dhcp, and
// every blank address edit is written as 0.0.0.0.
const char kTwoProfilesActivated[] =
    "[Orvel Settings]\r\n#_profiles=2\r\nlast_pai=1\r\n"
    "[Profile1]\r\nprofile_name=Home - LAN\r\nIP=10.0.0.5\r\nSM=255.255.255.0\r\nGW=10.0.0.1\r\n"
    "DNS1=10.0.0.2\r\nDNS2=0.0.0.0\r\nproxy_IP=0.0.0.0\r\nproxy_port=\r\nuse_ip=user\r\nuse_dns=user\r\n"
    "use_proxy=0\r\nkill_browsers=0\r\nprofile_applied=1\r\n"
    "[Profile2]\r\nprofile_name=Office - LAN\r\nIP=0.0.0.0\r\nSM=0.0.0.0\r\nGW=0.0.0.0\r\n"
    "DNS1=0.0.0.0\r\nDNS2=0.0.0.0\r\nproxy_IP=0.0.0.0\r\nproxy_port=\r\nuse_ip=dhcp\r\nuse_dns=dhcp\r\n"
    "use_proxy=0\r\nkill_browsers=0\r\nprofile_applied=0\r\n";

TEST_F(Profiles, FirstSaveSecondSaveAndAnActivationGiveTheFileLineForLine) {
  orvel::TForm1& w = Open();
  PickInterfaceAndName(0, "Home");
  EXPECT_TRUE(w.Button_Save->Enabled());
  w.IPA_IP->SetText("10.0.0.5");
  w.IPA_SM->SetText("255.255.255.0");
  w.IPA_GW->SetText("10.0.0.1");
  w.IPA_DNS1->SetText("10.0.0.2");
  w.IPA_DNS2->SetText("");
  ASSERT_TRUE(Click(w.Button_Save));

  Type(w.LE_NewProfile, "Office");
  Click(w.CB_UseIP);
  Click(w.CB_UseDNS);
  EXPECT_FALSE(w.CB_UseIP->Checked());
  EXPECT_FALSE(w.CB_UseDNS->Checked());
  w.IPA_IP->SetText("");
  w.IPA_SM->SetText("");
  w.IPA_GW->SetText("");
  w.IPA_DNS1->SetText("");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_EQ("Used / Max Profiles: 2 / 20", w.StatusBar1->PanelText(0));
  ASSERT_EQ(6, w.PM_TrayIcon->Count());
  EXPECT_EQ("2", w.PM_TrayIcon->Item(5)->Hint());
  EXPECT_EQ(4, w.PM_TrayIcon->Item(5)->ImageIndex());

  // Tray entry 4 is profile 1: activating it sets last_pai=1, marks that profile, disables its own
  // entry and Apply, and writes the commands for interface LAN.
  PickTrayEntry(4);
  EXPECT_EQ(kTwoProfilesActivated, ReadSettings());
  EXPECT_FALSE(w.PM_TrayIcon->Item(4)->Enabled());
  EXPECT_EQ("Profile Activated: Home - LAN", w.L_ProfileActivated->Caption());
  EXPECT_FALSE(w.Button_ApplyProfile->Enabled());

  // Windows 7 wording, as Wine reports it by default.
  EXPECT_EQ(
      "netsh int ipv4 set address name=\"LAN\" source=static addr=10.0.0.5 mask=255.255.255.0 gateway=10.0.0.1 "
      "gwmetric=1\r\n"
      "netsh int ipv4 set dns name=\"LAN\" source=static addr=10.0.0.2\r\n"
      "netsh int ipv4 add dns name=\"LAN\" addr=0.0.0.0 index=2\r\n",
      BatchFile());
  // Both the console and the opened execute.bat from workDir are looked for among every recorded
  // shell call, in any order.
  bool console = false, batch = false;
  for (const auto& call : shell.calls) {
    if (call.what == "winexec" && call.file == "cmd /t:0a /k title Zalt Addrova | ping 127.0.0.1 -t") console = true;
    if (call.what == "open" && call.file == workDir + "\\execute.bat" && call.show == SW_SHOWNORMAL) batch = true;
  }
  EXPECT_TRUE(console);
  EXPECT_TRUE(batch) << "without Runvik.exe beside it, the batch file is opened itself";
}

TEST_F(Profiles, ShowingAProfileFillsTheEditorAndGatesTheButtons) {
  WriteSettings(kTwoProfilesActivated);
  orvel::TForm1& w = Open();
  ClickItem(w.XPBar_Profiles, 1);
  EXPECT_EQ("Office", w.LE_NewProfile->Text());
  EXPECT_EQ("LAN", w.LE_NIC->Text());
  EXPECT_EQ("       2", w.LE_ProfileID->Text());
  EXPECT_FALSE(w.CB_UseIP->Checked());
  EXPECT_FALSE(w.IPA_IP->Enabled());
  EXPECT_TRUE(w.Button_ApplyProfile->Enabled());
  EXPECT_TRUE(w.Button_Save->Enabled());
  EXPECT_TRUE(w.Button_Delete->Enabled());

  // Showing the active profile disables Apply, Save and Delete; Click reports false on a disabled
  // button, so the following save attempt changes nothing.
  ClickItem(w.XPBar_Profiles, 0);
  EXPECT_TRUE(w.CB_UseIP->Checked());
  EXPECT_TRUE(w.CB_UseDNS->Checked());
  EXPECT_EQ("10.0.0.5", w.IPA_IP->Text());
  EXPECT_FALSE(w.Button_ApplyProfile->Enabled());
  EXPECT_FALSE(w.Button_Save->Enabled());
  EXPECT_FALSE(w.Button_Delete->Enabled());
  EXPECT_FALSE(Click(w.Button_Save)) << "a disabled button takes no click";

  // A new name while the active profile is shown is refused like the cap,
  // with only two profiles.
  Type(w.LE_NewProfile, "Other");
  EXPECT_TRUE(w.Button_Save->Enabled());
  const std::string before = ReadSettings();
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_EQ(before, ReadSettings());
  EXPECT_EQ(2, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ("Max number of profiles = 20 !", w.Hint->CurrentText());

  // Retyping the shown active profile's name overwrites it, unmarked; last_pai
  // keeps its number.
  Type(w.LE_NewProfile, "Home");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_NE(std::string::npos,
            ReadSettings().find("use_proxy=0\r\nkill_browsers=0\r\nprofile_applied=0\r\n[Profile2]"));
  EXPECT_NE(std::string::npos, ReadSettings().find("last_pai=1\r\n"));
  EXPECT_EQ("Profile was saved !", w.Hint->CurrentText());
}

TEST_F(Profiles, DeletingRenumbersAndLeavesNothingToActOnUnderTheDeletedName) {
  WriteSettings(kTwoProfilesActivated);
  orvel::TForm1& w = Open();
  ClickItem(w.XPBar_Profiles, 1);
  // Profile 2 is deleted while profile 1 stays active, so Delete turns off and the tray loses one
  // entry.
  ASSERT_TRUE(Click(w.Button_Delete));
  EXPECT_EQ(1, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ(5, w.PM_TrayIcon->Count());
  EXPECT_FALSE(w.Button_Delete->Enabled());
  EXPECT_EQ("Used / Max Profiles: 1 / 20", w.StatusBar1->PanelText(0));
  const std::string afterDelete = ReadSettings();
  // The expected file is the original cut just before [Profile2], with the single count digit
  // after "#_profiles=" replaced by "1": deleting the last profile drops its section and lowers
  // the count but leaves last_pai and the marks alone.
  EXPECT_EQ(std::string(kTwoProfilesActivated).substr(0, std::string(kTwoProfilesActivated).find("[Profile2]"))
                .replace(std::string("[Orvel Settings]\r\n#_profiles=").size(), 1, "1"),
            afterDelete);

  // "Apply Profile" now names no profile: a notice, nothing written or started.
  shell.calls.clear();
  ASSERT_TRUE(Click(w.Button_ApplyProfile));
  EXPECT_EQ(afterDelete, ReadSettings());
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_EQ("", BatchFile());

  // Save adds a new profile rather than overwriting the one now numbered 1.
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_EQ(2, w.XPBar_Profiles->ItemCount());
  // The save writes the editor's values as a new profile 2, Office, while Home stays profile 1.
  EXPECT_NE(std::string::npos, ReadSettings().find("[Profile2]\r\nprofile_name=Office - LAN"));
  EXPECT_NE(std::string::npos, ReadSettings().find("[Profile1]\r\nprofile_name=Home - LAN"));
}

TEST_F(Profiles, DeletingRenumbersTheLaterTrayEntriesAndTheirActivation) {
  // Three profiles with the third active; deleting profile 1 shifts Place2 and Place3 down one
  // number, so Place2's entry gets hint "1" and image 3, the active Place3 keeps its disabled
  // entry under number 2, and LastAppliedProfile follows it from 3 to 2.
  WriteSettings(SettingsWithProfiles(3, 3));
  orvel::TForm1& w = Open();
  ClickItem(w.XPBar_Profiles, 0);
  ASSERT_TRUE(Click(w.Button_Delete));
  ASSERT_EQ(6, w.PM_TrayIcon->Count());
  EXPECT_EQ("Place2 - LAN", w.PM_TrayIcon->Item(4)->Caption());
  EXPECT_EQ("1", w.PM_TrayIcon->Item(4)->Hint());
  EXPECT_EQ(3, w.PM_TrayIcon->Item(4)->ImageIndex());
  EXPECT_EQ("2", w.PM_TrayIcon->Item(5)->Hint());
  EXPECT_EQ(4, w.PM_TrayIcon->Item(5)->ImageIndex());
  EXPECT_FALSE(w.PM_TrayIcon->Item(5)->Enabled()) << "the active profile's entry stays disabled";
  EXPECT_EQ(2, w.LastAppliedProfile);

  // The entry's new number is the profile it activates.
  PickTrayEntry(4);
  const std::string after = ReadSettings();
  EXPECT_NE(std::string::npos, after.find("last_pai=1\r\n"));
  EXPECT_NE(std::string::npos, after.find("profile_name=Place2 - LAN\r\nIP=10.0.2.5"));
  EXPECT_EQ(after.find("profile_applied=1"), after.rfind("profile_applied=1")) << "one profile marked";
  // The only mark lies before [Profile2], so it is on profile 1, the former Place2, and the
  // previously active entry is enabled again.
  EXPECT_LT(after.find("profile_applied=1"), after.find("[Profile2]"));
  EXPECT_TRUE(w.PM_TrayIcon->Item(5)->Enabled());
  EXPECT_FALSE(w.PM_TrayIcon->Item(4)->Enabled());
}

TEST_F(Profiles, OverwritingWritesTheShownProfileAndOnlyIt) {
  const std::string settings = SettingsWithProfiles(3);
  WriteSettings(settings);
  orvel::TForm1& w = Open();
  ClickItem(w.XPBar_Profiles, 1);
  w.IPA_IP->SetText("10.9.9.9");
  ASSERT_TRUE(Click(w.Button_Save));
  std::string expected = settings;
  expected.replace(expected.find("IP=10.0.2.5"), 11, "IP=10.9.9.9");
  EXPECT_EQ(expected, ReadSettings());
  EXPECT_EQ(3, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ("Profile was saved !", w.Hint->CurrentText());
}

TEST_F(Profiles, TheCapOfTwentyRefusesNewNamesButNotOverwriting) {
  const std::string twenty = SettingsWithProfiles(20);
  WriteSettings(twenty);
  orvel::TForm1& w = Open();
  ASSERT_EQ(20, w.XPBar_Profiles->ItemCount());
  // Item 19 is profile 20, whose ID shows with five blanks rather than seven. A new name at twenty
  // profiles is refused and changes nothing; the 24 tray entries are 20 profiles plus the four
  // others.
  ClickItem(w.XPBar_Profiles, 19);
  EXPECT_EQ("     20", w.LE_ProfileID->Text());
  Type(w.LE_NewProfile, "Twenty-one");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_EQ("Max number of profiles = 20 !", w.Hint->CurrentText());
  EXPECT_EQ(twenty, ReadSettings());
  EXPECT_EQ(20, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ(24, w.PM_TrayIcon->Count());

  // Retyping the shown profile's own name is an overwrite, which the cap does not block, so the
  // new gateway is written.
  Type(w.LE_NewProfile, "Place20");
  w.IPA_GW->SetText("10.0.20.254");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_NE(std::string::npos, ReadSettings().find("GW=10.0.20.254"));
}

TEST_F(Profiles, BeyondTwentyASaveUnderItsOwnNameWritesNothingAndSaysNothing) {
  // The file declares 22 profiles and item 20 is profile 21, beyond the cap: saving it under its
  // own name leaves the file untouched and sets no hint, while a new name still gets the cap
  // message.
  const std::string declared = SettingsWithProfiles(22);
  WriteSettings(declared);
  orvel::TForm1& w = Open();
  ClickItem(w.XPBar_Profiles, 20);
  w.IPA_IP->SetText("10.7.7.7");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_EQ(declared, ReadSettings());
  EXPECT_EQ("", w.Hint->CurrentText());
  Type(w.LE_NewProfile, "Another");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_EQ("Max number of profiles = 20 !", w.Hint->CurrentText());
  EXPECT_EQ(declared, ReadSettings());
}

TEST_F(Profiles, SaveIsOfferedOnlyWithANameAndAnInterface) {
  orvel::TForm1& w = Open();
  Type(w.LE_NewProfile, "Home");
  EXPECT_FALSE(w.Button_Save->Enabled()) << "no interface picked yet";
  // Choosing NIC entry 1 fills the interface field with WLAN; only with both an interface and a
  // name is Save offered, and clearing the name withdraws it.
  ClickItem(w.XPBar_NICs, 1);
  EXPECT_EQ("WLAN", w.LE_NIC->Text());
  EXPECT_TRUE(w.JvSwitch1->Enabled());
  EXPECT_TRUE(w.Button_Save->Enabled());
  Type(w.LE_NewProfile, "");
  EXPECT_FALSE(w.Button_Save->Enabled());
  Type(w.LE_NewProfile, "Home");
  EXPECT_TRUE(w.Button_Save->Enabled());
}

TEST_F(Profiles, SavingANewNameTwiceAddsTwoProfilesAndTheFirstSaveSaysNothing) {
  orvel::TForm1& w = Open();
  PickInterfaceAndName(1, "Cafe");
  // No profile has been shown yet, so this save is new and sets no "saved" hint; the second click
  // adds another profile under the same name rather than overwriting the first.
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_NE("Profile was saved !", w.Hint->CurrentText()) << "no profile shown since start-up";
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_EQ(2, w.XPBar_Profiles->ItemCount());
  const std::string file = ReadSettings();
  EXPECT_NE(std::string::npos, file.find("#_profiles=2\r\n[Profile1]\r\nprofile_name=Cafe - WLAN\r\n"));
  EXPECT_NE(std::string::npos, file.find("[Profile2]\r\nprofile_name=Cafe - WLAN\r\n"));

  // A name that differs from the shown one in letter case only is new.
  ClickItem(w.XPBar_Profiles, 0);
  Type(w.LE_NewProfile, "CAFE");
  ASSERT_TRUE(Click(w.Button_Save));
  // CAFE becomes profile 3: tray index 6, hint "3", image 5, and this time the "saved" hint
  // appears.
  ASSERT_EQ(3, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ("CAFE - WLAN", w.XPBar_Profiles->Item(2)->Caption());
  ASSERT_EQ(7, w.PM_TrayIcon->Count());
  EXPECT_EQ("3", w.PM_TrayIcon->Item(6)->Hint());
  EXPECT_EQ(5, w.PM_TrayIcon->Item(6)->ImageIndex());
  EXPECT_NE(std::string::npos, ReadSettings().find("#_profiles=3\r\n"));
  EXPECT_EQ("Profile was saved !", w.Hint->CurrentText());

  // Entry 6 activates profile 3, and the label keeps the stored letter case.
  PickTrayEntry(6);
  EXPECT_NE(std::string::npos, ReadSettings().find("last_pai=3\r\n"));
  EXPECT_EQ("Profile Activated: CAFE - WLAN", w.L_ProfileActivated->Caption());
}

TEST_F(Profiles, EachSwitchIsStoredFromItsOwnBox) {
  struct Case {
    // Each case lists pointers to check-box members of TForm1, clicked in order through w.*box on
    // a fresh window with no settings file, and the substring the four switch lines must form
    // after saving; untouched, Use IP and Use DNS store user and the other two store 0.
    std::vector<platform::CheckBox* orvel::TForm1::*> clicks;
    const char* stored;
  } cases[] = {
      {{&orvel::TForm1::CB_UseProxy}, "use_ip=user\r\nuse_dns=user\r\nuse_proxy=1\r\nkill_browsers=0\r\n"},
      {{&orvel::TForm1::CB_UseProxy, &orvel::TForm1::CB_KillBrowsers, &orvel::TForm1::CB_UseProxy},
       "use_ip=user\r\nuse_dns=user\r\nuse_proxy=0\r\nkill_browsers=1\r\n"},
      {{&orvel::TForm1::CB_UseIP}, "use_ip=dhcp\r\nuse_dns=user\r\nuse_proxy=0\r\nkill_browsers=0\r\n"},
      {{&orvel::TForm1::CB_UseDNS}, "use_ip=user\r\nuse_dns=dhcp\r\nuse_proxy=0\r\nkill_browsers=0\r\n"},
  };
  // The second case shows that unticking Use Proxy keeps the Kill Browsers tick, which is stored
  // as kill_browsers=1 with use_proxy=0.
  for (const Case& c : cases) {
    ::DeleteFileA(SettingsPath().c_str());
    orvel::TForm1& w = Open();
    PickInterfaceAndName(0, "Home");
    for (auto box : c.clicks) ASSERT_TRUE(Click(w.*box));
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_NE(std::string::npos, ReadSettings().find(c.stored)) << c.stored << ReadSettings();
    // Destroying the form lets the next case open a fresh window on a fresh file.
    form.reset();
  }
}

TEST_F(Profiles, TheBoxesCascadeAndThePortNoticeComesAtFiveCharacters) {
  orvel::TForm1& w = Open();
  ASSERT_TRUE(Click(w.CB_UseIP));
  EXPECT_FALSE(w.IPA_IP->Enabled());
  EXPECT_TRUE(w.CB_UseDNS->Checked()) << "unticking Use IP leaves Use DNS";
  ASSERT_TRUE(Click(w.CB_UseDNS));
  EXPECT_FALSE(w.IPA_DNS1->Enabled());
  ASSERT_TRUE(Click(w.CB_UseIP));
  EXPECT_TRUE(w.CB_UseDNS->Checked()) << "ticking Use IP ticks Use DNS";
  EXPECT_TRUE(w.IPA_DNS1->Enabled());

  // Use Proxy gates Kill Browsers: unticking it disables the box but keeps its tick.
  ASSERT_TRUE(Click(w.CB_UseProxy));
  EXPECT_TRUE(w.CB_KillBrowsers->Enabled());
  ASSERT_TRUE(Click(w.CB_KillBrowsers));
  ASSERT_TRUE(Click(w.CB_UseProxy));
  EXPECT_FALSE(w.CB_KillBrowsers->Enabled());
  EXPECT_TRUE(w.CB_KillBrowsers->Checked());

  ASSERT_TRUE(Click(w.CB_UseProxy));
  Type(w.LE_Port, "8080");
  EXPECT_EQ("", w.Hint->CurrentText());
  // Four characters give no notice; the five-character 31280 brings the length notice.
  Type(w.LE_Port, "31280");
  EXPECT_EQ("Max length = 5 !", w.Hint->CurrentText());
}

TEST_F(Profiles, OnlyExactlyDhcpMeansDhcp) {
  struct Case {
    const char* useIp;
    const char* useDns;
    bool ipTicked, dnsTicked;
    const char* addressLine;
  } cases[] = {
      {"dhcp", "dhcp", false, false, "netsh int ipv4 set address name=\"LAN\" source=dhcp\r\n"},
      {"DHCP", "Dhcp", true, true, "netsh int ipv4 set address name=\"LAN\" source=static addr=10.0.1.5"},
      {"", "dhcp", true, false, "netsh int ipv4 set address name=\"LAN\" source=static addr=10.0.1.5"},
  };
  for (const Case& c : cases) {
    WriteSettings(GeneralText(1) + ProfileText(1, "Home - LAN", 0, c.useIp, c.useDns));
    orvel::TForm1& w = Open();
    ClickItem(w.XPBar_Profiles, 0);
    EXPECT_EQ(c.ipTicked, w.CB_UseIP->Checked()) << c.useIp;
    EXPECT_EQ(c.ipTicked, w.IPA_IP->Enabled()) << c.useIp;
    EXPECT_EQ(c.dnsTicked, w.CB_UseDNS->Checked()) << c.useDns;
    ASSERT_TRUE(Click(w.Button_ApplyProfile));
    // find returning 0 means the batch file begins with the expected address line.
    EXPECT_EQ(0u, BatchFile().find(c.addressLine)) << c.useIp << "\n" << BatchFile();
    form.reset();
  }
}

TEST_F(Profiles, OnlyAMarkOfExactlyOneListsAProfileAsActive) {
  // Profile 2 carries profile_applied=2 with last_pai 2: the listing counts only 1 as active, so
  // its tray entry stays enabled and no label is shown, while showing the profile treats any
  // non-zero mark as true and disables its buttons.
  WriteSettings(GeneralText(2, 2) + ProfileText(1, "Home - LAN") + ProfileText(2, "Work - LAN", 2));
  orvel::TForm1& w = Open();
  EXPECT_TRUE(w.PM_TrayIcon->Item(5)->Enabled());
  EXPECT_EQ("", w.L_ProfileActivated->Caption());
  ClickItem(w.XPBar_Profiles, 1);
  EXPECT_FALSE(w.Button_ApplyProfile->Enabled()) << "showing it reads the mark as a Boolean";
  EXPECT_FALSE(w.Button_Save->Enabled());
  EXPECT_FALSE(w.Button_Delete->Enabled());
}

TEST_F(Profiles, AProfileWhoseValuesWouldBreakTheBatchFileIsNotApplied) {
  std::string settings = kTwoProfilesActivated;
  // Profile 1's IP gets text that is no address, and the mark is cleared (17 is the length of
  // "profile_applied=1") so its tray entry can be picked; the activation is refused with a hint
  // before the file, the batch file or any process is touched.
  settings.replace(settings.find("IP=10.0.0.5"), 11, "IP=10.0.0.5 & calc");
  settings.replace(settings.find("profile_applied=1"), 17, "profile_applied=0");
  WriteSettings(settings);
  orvel::TForm1& w = Open();
  PickTrayEntry(4);
  EXPECT_EQ(settings, ReadSettings()) << "not marked active";
  EXPECT_TRUE(shell.calls.empty()) << "nothing started";
  EXPECT_EQ("", BatchFile());
  EXPECT_EQ("Profile not applied: IP is not valid !", w.Hint->CurrentText());
}

TEST_F(Profiles, ALastActiveNumberThatNamesNoProfileWritesNoSectionBeyondTheCount) {
  // last_pai of 25 or -1 names no listed profile, so LastAppliedProfile loads as 0, and activating
  // profile 2 must clear no mark in a section of that number while writing last_pai=2.
  for (const char* lastPai : {"25", "-1"}) {
    std::string settings = kTwoProfilesActivated;
    settings.replace(settings.find("last_pai=1"), 10, std::string("last_pai=") + lastPai);
    settings.replace(settings.find("profile_applied=1"), 17, "profile_applied=0");
    WriteSettings(settings);
    orvel::TForm1& w = Open();
    EXPECT_EQ(0, w.LastAppliedProfile) << lastPai;
    PickTrayEntry(5);
    const std::string after = ReadSettings();
    EXPECT_EQ(std::string::npos, after.find("[Profile25]")) << lastPai;
    EXPECT_EQ(std::string::npos, after.find("[Profile-1]")) << lastPai;
    EXPECT_NE(std::string::npos, after.find("last_pai=2")) << lastPai;
    EXPECT_EQ(2, w.LastAppliedProfile);
    form.reset();
  }
}

TEST_F(Profiles, ADoubleClickOnSaveSavesOnce) {
  orvel::TForm1& w = Open();
  PickInterfaceAndName(0, "Home");
  HWND save = w.Button_Save->WindowHandle();
  // The four posted messages form a double click, with MK_LBUTTON set while the button is down;
  // Pump delivers them all, and the second press must not add a second profile.
  for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    ::PostMessageA(save, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(10, 10));
  }
  Pump();
  EXPECT_EQ(1, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ(std::string::npos, ReadSettings().find("[Profile2]"));
}

}  // namespace
}  // namespace orvel_test

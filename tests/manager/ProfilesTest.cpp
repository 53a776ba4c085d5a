#include <gtest/gtest.h>

#include <cstdio>

#include "controls/GlossButton.h"
#include "platform/CheckBox.h"
#include "platform/FileUtils.h"
#include "platform/IPAddressEdit.h"
#include "platform/Label.h"
#include "platform/LabeledEdit.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "platform/StatusBar.h"
#include "tests/manager/MainWindowFixture.h"

namespace orvel_test {
namespace {

// The settings file and the batch file as the window writes them; the
// activation runs in a folder of the test's own, as the current directory.
class Profiles : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    workDir = std::string(temp) + "zalt-profiles-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(workDir.c_str(), nullptr);
    char previous[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, previous);
    previousDir = previous;
    ::SetCurrentDirectoryA(workDir.c_str());
    Adapter loopback, lan;
    loopback.key = "{P0}";
    loopback.name = "Loopback";
    lan.key = "{P1}";
    lan.name = "LAN";
    WriteAdapters({loopback, lan});
  }
  void TearDown() override {
    ::SetCurrentDirectoryA(previousDir.c_str());
    ::DeleteFileA((workDir + "\\execute.bat").c_str());
    ::RemoveDirectoryA(workDir.c_str());
    MainWindowTest::TearDown();
  }

  void PickInterfaceAndName(orvel::TForm1& w, const std::string& name) {
    w.InterfaceItemClick(w.XPBar_NICs->Item(0));
    w.LE_NewProfile->SetText(name);
  }

  std::string BatchFile() const {
    std::string bytes;
    platform::ReadFileBytes(workDir + "\\execute.bat", bytes);
    return bytes;
  }

  std::string workDir, previousDir;
};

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
  PickInterfaceAndName(w, "Home");
  EXPECT_TRUE(w.Button_Save->Enabled());
  w.IPA_IP->SetText("10.0.0.5");
  w.IPA_SM->SetText("255.255.255.0");
  w.IPA_GW->SetText("10.0.0.1");
  w.IPA_DNS1->SetText("10.0.0.2");
  w.IPA_DNS2->SetText("");
  w.Button_SaveClick(w.Button_Save);

  w.LE_NewProfile->SetText("Office");
  w.CB_UseIP->SetChecked(false);
  w.CB_UseDNS->SetChecked(false);
  w.IPA_IP->SetText("");
  w.IPA_SM->SetText("");
  w.IPA_GW->SetText("");
  w.IPA_DNS1->SetText("");
  w.Button_SaveClick(w.Button_Save);
  EXPECT_EQ("Used / Max Profiles: 2 / 20", w.StatusBar1->PanelText(0));
  ASSERT_EQ(6, w.PM_TrayIcon->Count());
  EXPECT_EQ("2", w.PM_TrayIcon->Item(5)->Hint());
  EXPECT_EQ(4, w.PM_TrayIcon->Item(5)->ImageIndex());

  w.TrayProfileClick(w.PM_TrayIcon->Item(4));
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
  w.ProfileItemClick(w.XPBar_Profiles->Item(1));
  EXPECT_EQ("Office", w.LE_NewProfile->Text());
  EXPECT_EQ("LAN", w.LE_NIC->Text());
  EXPECT_EQ("       2", w.LE_ProfileID->Text());
  EXPECT_FALSE(w.CB_UseIP->Checked());
  EXPECT_FALSE(w.IPA_IP->Enabled());
  EXPECT_TRUE(w.Button_ApplyProfile->Enabled());
  EXPECT_TRUE(w.Button_Save->Enabled());
  EXPECT_TRUE(w.Button_Delete->Enabled());

  w.ProfileItemClick(w.XPBar_Profiles->Item(0));
  EXPECT_TRUE(w.CB_UseIP->Checked());
  EXPECT_TRUE(w.CB_UseDNS->Checked());
  EXPECT_EQ("10.0.0.5", w.IPA_IP->Text());
  EXPECT_FALSE(w.Button_ApplyProfile->Enabled());
  EXPECT_FALSE(w.Button_Save->Enabled());
  EXPECT_FALSE(w.Button_Delete->Enabled());

  // A new name while the active profile is shown is refused like the cap.
  w.LE_NewProfile->SetText("Other");
  EXPECT_TRUE(w.Button_Save->Enabled());
  const std::string before = ReadSettings();
  w.Button_SaveClick(w.Button_Save);
  EXPECT_EQ(before, ReadSettings());
  EXPECT_EQ(2, w.XPBar_Profiles->ItemCount());
}

TEST_F(Profiles, DeletingRenumbersAndLeavesNothingToActOnUnderTheDeletedName) {
  WriteSettings(kTwoProfilesActivated);
  orvel::TForm1& w = Open();
  w.ProfileItemClick(w.XPBar_Profiles->Item(1));
  w.Button_DeleteClick(w.Button_Delete);
  EXPECT_EQ(1, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ(5, w.PM_TrayIcon->Count());
  EXPECT_FALSE(w.Button_Delete->Enabled());
  EXPECT_EQ("Used / Max Profiles: 1 / 20", w.StatusBar1->PanelText(0));
  const std::string afterDelete = ReadSettings();
  EXPECT_EQ(std::string(kTwoProfilesActivated).substr(0, std::string(kTwoProfilesActivated).find("[Profile2]"))
                .replace(std::string("[Orvel Settings]\r\n#_profiles=").size(), 1, "1"),
            afterDelete);

  // "Apply Profile" now names no profile: a notice, nothing written or started.
  shell.calls.clear();
  w.Button_ApplyProfileClick(w.Button_ApplyProfile);
  EXPECT_EQ(afterDelete, ReadSettings());
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_EQ("", BatchFile());

  // Save adds a new profile rather than overwriting the one now numbered 1.
  w.Button_SaveClick(w.Button_Save);
  EXPECT_EQ(2, w.XPBar_Profiles->ItemCount());
  EXPECT_NE(std::string::npos, ReadSettings().find("[Profile2]\r\nprofile_name=Office - LAN"));
  EXPECT_NE(std::string::npos, ReadSettings().find("[Profile1]\r\nprofile_name=Home - LAN"));
}

TEST_F(Profiles, AProfileWhoseValuesWouldBreakTheBatchFileIsNotApplied) {
  std::string settings = kTwoProfilesActivated;
  settings.replace(settings.find("IP=10.0.0.5"), 11, "IP=10.0.0.5 & calc");
  WriteSettings(settings);
  orvel::TForm1& w = Open();
  w.TrayProfileClick(w.PM_TrayIcon->Item(4));
  EXPECT_EQ(settings, ReadSettings()) << "not marked active";
  EXPECT_TRUE(shell.calls.empty()) << "nothing started";
  EXPECT_EQ("", BatchFile());
}

TEST_F(Profiles, ALastActiveNumberThatNamesNoProfileWritesNoSectionBeyondTheCount) {
  for (const char* lastPai : {"25", "-1"}) {
    std::string settings = kTwoProfilesActivated;
    settings.replace(settings.find("last_pai=1"), 10, std::string("last_pai=") + lastPai);
    settings.replace(settings.find("profile_applied=1"), 17, "profile_applied=0");
    WriteSettings(settings);
    orvel::TForm1& w = Open();
    EXPECT_EQ(0, w.LastAppliedProfile) << lastPai;
    w.TrayProfileClick(w.PM_TrayIcon->Item(5));
    const std::string after = ReadSettings();
    EXPECT_EQ(std::string::npos, after.find("[Profile25]")) << lastPai;
    EXPECT_EQ(std::string::npos, after.find("[Profile-1]")) << lastPai;
    EXPECT_NE(std::string::npos, after.find("last_pai=2")) << lastPai;
    EXPECT_EQ(2, w.LastAppliedProfile);
    form.reset();
  }
}

}  // namespace
}  // namespace orvel_test

#include <gtest/gtest.h>

#include "controls/GlossButton.h"
#include "platform/BalloonHint.h"
#include "platform/CodePage.h"
#include "platform/IPAddressEdit.h"
#include "platform/LabeledEdit.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {
namespace {

using test_support::Utf16File;
using test_support::Utf8File;

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Profile n's 14 lines with that profile_name and IP, as the program writes them.
std::wstring WideProfile(int n, const std::wstring& name, const std::string& ip = "", int applied = 0) {
  std::wstring text = Widen(ProfileText(n, "X - Y", applied));
  text.replace(text.find(L"X - Y"), 5, name);
  if (!ip.empty()) text.replace(text.find(L"10.0." + std::to_wstring(n) + L".5"), 8, Widen(ip));
  return text;
}

std::wstring Renumbered(std::wstring profile, int n) {
  return profile.replace(0, profile.find(L']') + 1, L"[Profile" + std::to_wstring(n) + L"]");
}

// Names whose characters the ANSI code page (1252 here) partly lacks: in the
// name part only, in the connection part, and one whose connection cmd can
// read, in the OEM code page, as "é".
const wchar_t kPolishName[] = L"\x0141\x00F3" L"d\x017A Biuro - LAN";
const wchar_t kPolishConnection[] = L"\x0141\x00F3" L"d\x017A - Sie\x0107";
const wchar_t kFrenchConnection[] = L"Place3 - R\x00E9seau";

struct MarkedForm {
  const char* name;
  std::string (*bytes)(const std::wstring&);
};
const MarkedForm kMarkedForms[] = {{"Unicode", Utf16File}, {"UTF-8", Utf8File}};

std::string OemOf(const std::wstring& text) {
  std::string oem;
  EXPECT_TRUE(platform::ToExactCodePage(text, CP_OEMCP, oem));
  return oem;
}

using UnicodeSettings = ProfileWindowTest;

// A file saved as Unicode or as UTF-8 is read, activated, saved and deleted
// in its own form: the lines that no operation changed keep every byte, the
// characters that ANSI lacks included, and a changed line is written in the
// file's form. Only a connection name that shows "?" keeps its profile from
// netsh.
TEST_F(UnicodeSettings, AMarkedFileStaysInItsFormWithEveryOtherLineIntact) {
  for (const MarkedForm& f : kMarkedForms) {
    SCOPED_TRACE(f.name);
    const std::wstring one = WideProfile(1, kPolishName);
    const std::wstring two = WideProfile(2, kPolishConnection);
    const std::wstring three = WideProfile(3, kFrenchConnection);
    WriteSettings(f.bytes(Widen(GeneralText(3)) + one + two + three));
    orvel::TForm1& w = Open();
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    ASSERT_EQ(3, w.XPBar_Profiles->ItemCount());
    EXPECT_EQ("?\xF3" "d? Biuro - LAN", w.XPBar_Profiles->Item(0)->Caption());
    EXPECT_EQ("?\xF3" "d? - Sie?", w.XPBar_Profiles->Item(1)->Caption());
    EXPECT_EQ("Place3 - R\xE9seau", w.PM_TrayIcon->Item(6)->Caption());

    // cmd reads execute.bat in the OEM code page: the connection's "é" in it.
    PickTrayEntry(6);
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    EXPECT_EQ(f.bytes(Widen(GeneralText(3, 3)) + one + two + WideProfile(3, kFrenchConnection, "", 1)), ReadSettings());
    EXPECT_NE(std::string::npos, BatchFile().find("name=" + OemOf(L"\"R\x00E9seau\"") + " ")) << BatchFile();

    // Its connection name would reach netsh as "Sie?", the name of no interface.
    const std::string activated = ReadSettings();
    PickTrayEntry(5);
    EXPECT_EQ("Profile not applied: connection is not valid !", w.Hint->CurrentText());
    EXPECT_EQ(activated, ReadSettings());

    // Saved with other addresses, both Polish profiles keep their names' lines;
    // a new profile saved from the one whose connection is "LAN" takes the
    // name typed, with its accent, in the file's form.
    ClickItem(w.XPBar_Profiles, 1);
    w.IPA_IP->SetText("10.0.9.9");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    ClickItem(w.XPBar_Profiles, 0);
    w.IPA_IP->SetText("10.0.8.8");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_EQ("Profile was saved !", w.Hint->CurrentText());
    Type(w.LE_NewProfile, "Caf\xE9");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_EQ("Profile was saved !", w.Hint->CurrentText());
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    const std::wstring savedThree = WideProfile(3, kFrenchConnection, "", 1);
    // The editor still shows profile 1's values.
    const std::wstring cafe = Renumbered(WideProfile(1, L"Caf\x00E9 - LAN", "10.0.8.8"), 4);
    EXPECT_EQ(f.bytes(Widen(GeneralText(4, 3)) + WideProfile(1, kPolishName, "10.0.8.8") +
                      WideProfile(2, kPolishConnection, "10.0.9.9") + savedThree + cafe),
              ReadSettings());

    // The profile whose name part only shows "?" is applied to its connection.
    PickTrayEntry(4);
    EXPECT_EQ("?\xF3" "d? Biuro - LAN is activated !", w.Hint->CurrentText());
    EXPECT_NE(std::string::npos, BatchFile().find("name=\"LAN\" ")) << BatchFile();
    const std::wstring activeOne = WideProfile(1, kPolishName, "10.0.8.8", 1);
    EXPECT_EQ(f.bytes(Widen(GeneralText(4, 1)) + activeOne + WideProfile(2, kPolishConnection, "10.0.9.9") +
                      WideProfile(3, kFrenchConnection) + cafe),
              ReadSettings());

    ClickItem(w.XPBar_Profiles, 1);
    ASSERT_TRUE(Click(w.Button_Delete));
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    EXPECT_EQ(f.bytes(Widen(GeneralText(3, 1)) + activeOne + Renumbered(WideProfile(3, kFrenchConnection), 2) +
                      Renumbered(cafe, 3)),
              ReadSettings());
    form.reset();
  }
}

// Laid out by hand, the name's line holds its letters as typed; a save that
// changes only the address keeps that line, and every other line it does not
// change, exactly as it stood.
TEST_F(UnicodeSettings, AHandLaidNameLineKeepsItsLettersThroughASaveOfItsProfile) {
  for (const MarkedForm& f : kMarkedForms) {
    SCOPED_TRACE(f.name);
    std::wstring profile = WideProfile(1, L"-");
    profile.replace(profile.find(L"profile_name=-"), 14, L"Profile_Name = \x0141\x00F3" L"d\x017A - LAN ");
    profile.replace(profile.find(L"SM="), 3, L"sm =\t");
    const std::wstring general = Widen(GeneralText(1));
    WriteSettings(f.bytes(general + profile));
    orvel::TForm1& w = Open();
    ClickItem(w.XPBar_Profiles, 0);
    EXPECT_EQ("?\xF3" "d?", w.LE_NewProfile->Text());
    w.IPA_IP->SetText("10.0.7.7");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_EQ("Profile was saved !", w.Hint->CurrentText());
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    profile.replace(profile.find(L"IP=10.0.1.5"), 11, L"IP=10.0.7.7");
    EXPECT_EQ(f.bytes(general + profile), ReadSettings());
    form.reset();
  }
}

// The registry holds connection names in UTF-16; read through the ANSI
// functions, a letter the code page lacks would come back as a look-alike.
TEST_F(UnicodeSettings, AConnectionNameThatTheSettingsFileCannotHoldIsShownButNotSaved) {
  Adapter polish = NamedAdapter("{P1}", "");
  polish.wideName = L"Sie\x0107 lokalna";
  Adapter west = NamedAdapter("{P2}", "");
  west.wideName = L"R\x00E9seau local";
  WriteAdapters({NamedAdapter("{P0}", "Loopback"), polish, west, NamedAdapter("{P3}", "Trail LAN ")});
  orvel::TForm1& w = Open();
  ASSERT_EQ(3, w.XPBar_NICs->ItemCount());
  EXPECT_EQ("Sie? lokalna", w.XPBar_NICs->Item(0)->Caption());
  EXPECT_EQ("R\xE9seau local", w.XPBar_NICs->Item(1)->Caption());

  const struct {
    int item;
    const char* name;
    const char* notice;
  } refused[] = {
      {0, "Home", "Profile not saved: the connection name has characters that Orvel cannot keep !"},
      {2, "Home", "Profile not saved: a name may not begin or end with a blank !"},
      {1, " Lead", "Profile not saved: a name may not begin or end with a blank !"},
      {1, "Trail ", "Profile not saved: a name may not begin or end with a blank !"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    PickInterfaceAndName(c.item, c.name);
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_EQ(c.notice, w.Hint->CurrentText());
    EXPECT_FALSE(platform::FileExists(SettingsPath()));
    EXPECT_EQ(0, w.XPBar_Profiles->ItemCount());
  }
  // A name that ANSI holds exactly is saved as it stands.
  PickInterfaceAndName(1, "Bureau");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_NE(std::string::npos, ReadSettings().find("profile_name=Bureau - R\xE9seau local\r\n"));
}

}  // namespace
}  // namespace orvel_test

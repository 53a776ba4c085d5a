#include <gtest/gtest.h>

#include "controls/GlossButton.h"
#include "platform/BalloonHint.h"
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

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }


// Profile n with a name that the ANSI code page cannot hold: "Łódź - Sieć".
std::wstring PolishProfile(int n, const std::string& ip = "10.0.2.5") {
  std::wstring text = Widen(ProfileText(n, "X - Y"));
  text.replace(text.find(L"X - Y"), 5, L"\x0141\x00F3" L"d\x017A - Sie\x0107");
  text.replace(text.find(L"10.0." + std::to_wstring(n) + L".5"), 8, Widen(ip));
  return text;
}

using UnicodeSettings = ProfileWindowTest;

// A file saved as Unicode is read, activated, saved and deleted in its own
// form: the lines that no operation changed keep every byte, the characters
// that ANSI lacks included.
TEST_F(UnicodeSettings, AUnicodeFileStaysUnicodeWithEveryOtherProfileIntact) {
  const std::wstring one = Widen(ProfileText(1, "Place1 - LAN"));
  const std::wstring three = Widen(ProfileText(3, "Place3 - LAN"));
  WriteSettings(Utf16File(Widen(GeneralText(3)) + one + PolishProfile(2) + three));
  orvel::TForm1& w = Open();
  EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
  ASSERT_EQ(3, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ("?\xF3" "d? - Sie?", w.XPBar_Profiles->Item(1)->Caption());
  EXPECT_EQ("Place3 - LAN", w.PM_TrayIcon->Item(6)->Caption());

  PickTrayEntry(6);
  EXPECT_EQ(Utf16File(Widen(GeneralText(3, 3)) + one + PolishProfile(2) + Widen(ProfileText(3, "Place3 - LAN", 1))),
            ReadSettings());
  EXPECT_NE(std::string::npos, BatchFile().find("name=\"LAN\""));

  // Its connection name would reach netsh as "Sie?", the name of no interface.
  const std::string activated = ReadSettings();
  PickTrayEntry(5);
  EXPECT_EQ("Profile not applied: connection is not valid !", w.Hint->CurrentText());
  EXPECT_EQ(activated, ReadSettings());

  // Saved with another address, the Polish profile keeps its name's line.
  ClickItem(w.XPBar_Profiles, 1);
  w.IPA_IP->SetText("10.0.9.9");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
  ClickItem(w.XPBar_Profiles, 0);
  w.IPA_IP->SetText("10.0.8.8");
  ASSERT_TRUE(Click(w.Button_Save));
  std::wstring changedOne = one;
  changedOne.replace(changedOne.find(L"10.0.1.5"), 8, L"10.0.8.8");
  const std::wstring savedThree = Widen(ProfileText(3, "Place3 - LAN", 1));
  EXPECT_EQ(Utf16File(Widen(GeneralText(3, 3)) + changedOne + PolishProfile(2, "10.0.9.9") + savedThree),
            ReadSettings());

  ClickItem(w.XPBar_Profiles, 0);
  ASSERT_TRUE(Click(w.Button_Delete));
  std::wstring renumbered = PolishProfile(2, "10.0.9.9");
  renumbered.replace(0, 10, L"[Profile1]");
  std::wstring renumberedThree = savedThree;
  renumberedThree.replace(0, 10, L"[Profile2]");
  EXPECT_EQ(Utf16File(Widen(GeneralText(2, 2)) + renumbered + renumberedThree), ReadSettings());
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

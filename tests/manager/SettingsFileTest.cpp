/*
 * Checks that the window treats the settings file as shared with other programs and other Orvel
 * instances: a write goes only to the file exactly as it was loaded, needs the lock between
 * Orvels, and lands whole or changes nothing. Lists snapshots what the window shows, Writes gives
 * the three user actions that write, and ExpectRefused with ExpectNothingWritten assert that a
 * refused write left one message box, started nothing and left the file and lists as they were.
 * Cases cover line breaks, read-only files, byte order marks, malformed or non-text content, empty
 * files, files held or edited elsewhere, and a blocked batch file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "controls/GlossButton.h"
#include "platform/BalloonHint.h"
#include "platform/CheckBox.h"
#include "platform/FileLock.h"
#include "platform/FileUtils.h"
#include "platform/IPAddressEdit.h"
#include "platform/Label.h"
#include "platform/LabeledEdit.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "platform/StatusBar.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/Recorders.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {
namespace {

// The settings file as other programs leave it: the window writes only what
// it showed, and a write lands whole or not at all.
class SettingsFile : public ProfileWindowTest {
 protected:
  // What the window shows of its profiles, to compare before and after.
  std::string Lists() const {
    // The snapshot joins the status panel, every side-bar caption and each tray entry's caption,
    // hint and ",off" when disabled, so any change of numbering, naming or activation shows as a
    // difference.
    std::string text = form->StatusBar1->PanelText(0) + "|";
    for (int i = 0; i < form->XPBar_Profiles->ItemCount(); ++i) text += form->XPBar_Profiles->Item(i)->Caption() + "|";
    for (int i = 0; i < form->PM_TrayIcon->Count(); ++i) {
      const platform::MenuItem* entry = form->PM_TrayIcon->Item(i);
      text += entry->Caption() + "," + entry->Hint() + (entry->Enabled() ? "" : ",off") + "|";
    }
    return text;
  }

  // Says looks only at the most recent message box, through LastBox.
  bool Says(const std::string& part) const { return LastBox().find(part) != std::string::npos; }

  // What the user can do that writes the file, with its first profile
  // listed, and what each says when it is refused.
  struct Write {
    const char* name;
    std::function<void()> act;
    const char* says;
  };
  // Each action assumes profile 1 is listed: the save picks NIC 1 with the name Cafe, the
  // activation picks tray entry 4, the deletion removes profile 1; says is the sentence its
  // refusal must carry.
  std::vector<Write> Writes(orvel::TForm1& w) {
    return {
        {"a save",
         [this, &w] {
           PickInterfaceAndName(1, "Cafe");
           Click(w.Button_Save);
         },
         "Nothing was saved."},
        {"an activation", [this] { PickTrayEntry(4); }, "The profile was not activated."},
        {"a deletion",
         [this, &w] {
           ClickItem(w.XPBar_Profiles, 0);
           Click(w.Button_Delete);
         },
         "No profile was deleted."},
    };
  }

  // The write was refused in one box that holds `why`, and changed nothing
  // the window shows or starts.
  void ExpectRefused(const Write& c, const std::string& why, const std::string& lists) {
    // A refusal must come as a single box holding the cause, with no shell call and the lists as
    // captured before the attempt.
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_TRUE(Says(why)) << LastBox();
    ExpectSaysOnce(c.says);
    EXPECT_TRUE(shell.calls.empty()) << "nothing started";
    EXPECT_EQ(lists, Lists());
  }

  // After every refused write: the file as it was, no profile activated.
  void ExpectNothingWritten(const orvel::TForm1& w, const std::string& settings) {
    EXPECT_EQ(settings, ReadSettings());
    // LastAppliedProfile 0 and no batch file show that no activation got as far as marking or
    // writing its commands.
    EXPECT_EQ(0, w.LastAppliedProfile);
    EXPECT_FALSE(platform::FileExists(BatchPath()));
  }
};

// The three bytes of the UTF-8 byte order mark.
const char kBom[] = "\xEF\xBB\xBF";

TEST_F(SettingsFile, ASaveThatCannotLandWholeChangesNeitherFileNorLists) {
  // Three adapters: one with an empty name, one whose name holds a line break followed by a
  // section header, and LAN; the item numbers in the cases are positions in the window's NIC list.
  WriteAdapters({NamedAdapter("{P0}", ""), NamedAdapter("{P1}", "LAN\r\n[Profile9]"), NamedAdapter("{P2}", "LAN")});
  struct Case {
    const char* name;
    int item;
    bool readOnly;
    const char* says;
  } cases[] = {
      {"a connection name with a line break", 0, false, "line break"},
      {"a read-only settings file", 1, true, "Unable to write to "},
  };
  // A connection name with a line break would split its profile_name line and is refused before
  // writing; a read-only file refuses the write itself. Both must leave file and lists unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string settings = SettingsWithProfiles(1);
    WriteSettings(settings);
    if (c.readOnly) ::SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY);
    orvel::TForm1& w = Open();
    const std::string lists = Lists();
    PickInterfaceAndName(c.item, "New");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_TRUE(Says(c.says)) << LastBox();
    EXPECT_EQ(settings, ReadSettings());
    EXPECT_EQ(lists, Lists());
    ::SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    form.reset();
  }

  // Once the file can be written, the next new profile is number 2: no gap.
  ::SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY);
  // The attribute is set before Open, so loading succeeds and only the write fails; the second
  // click, with the file writable again, must still get number 2.
  orvel::TForm1& w = Open();
  PickInterfaceAndName(1, "New");
  ASSERT_TRUE(Click(w.Button_Save));
  ::SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_EQ(2, w.XPBar_Profiles->ItemCount());
  EXPECT_NE(std::string::npos, ReadSettings().find("#_profiles=2\r\n"));
  EXPECT_NE(std::string::npos, ReadSettings().find("[Profile2]\r\nprofile_name=New - LAN\r\n"));
}

TEST_F(SettingsFile, AByteOrderMarkIsReadPastAndKept) {
  // The mark is skipped when reading, so Place1 is listed without a box; after a save the file
  // still begins with the mark and holds one settings section, and after deleting profile 1 the
  // mark is still first and Cafe has become profile 1.
  WriteSettings(kBom + SettingsWithProfiles(1));
  orvel::TForm1& w = Open();
  ASSERT_EQ(1, w.XPBar_Profiles->ItemCount());
  EXPECT_EQ("Place1 - LAN", w.XPBar_Profiles->Item(0)->Caption());
  EXPECT_TRUE(boxes.boxes.empty());
  PickInterfaceAndName(1, "Cafe");
  ASSERT_TRUE(Click(w.Button_Save));
  std::string file = ReadSettings();
  EXPECT_EQ(0u, file.find(kBom + GeneralText(2) + ProfileText(1, "Place1 - LAN") + "[Profile2]\r\n")) << file;
  EXPECT_EQ(file.find("[Orvel Settings]"), file.rfind("[Orvel Settings]"));

  ClickItem(w.XPBar_Profiles, 0);
  ASSERT_TRUE(Click(w.Button_Delete));
  file = ReadSettings();
  EXPECT_EQ(0u, file.find(kBom + GeneralText(1) + "[Profile1]\r\nprofile_name=Cafe - WLAN\r\n")) << file;
}

TEST_F(SettingsFile, AFileThatDoesNotReadAsWrittenIsNamedAtStartAndNotWritten) {
  const std::string two = ProfileText(1, "Place1 - LAN") + ProfileText(2, "Place2 - LAN");
  // Each case is text that would not read back as the window writes it, with how many profiles are
  // listed from it and the wording that must follow the path in the start-up box; a count of 2000
  // names the first missing section, [Profile3].
  struct Case {
    const char* name;
    std::string settings;
    int listed;
    const char* says;
  } cases[] = {
      {"a comment after the count", "[Orvel Settings]\r\n#_profiles=2 ; two profiles\r\n" + two, 2,
       "holds \"#_profiles=2 ; two profiles\", which is no plain number"},
      {"a count below the sections", GeneralText(1) + two, 1, "says #_profiles=1, but also holds a [Profile2] section"},
      {"a count beyond the sections", GeneralText(3) + two, 2, "says #_profiles=3, but has no [Profile3] section"},
      {"a count far beyond the sections", GeneralText(2000) + two, 2,
       "says #_profiles=2000, but has no [Profile3] section"},
      {"no count", "[Orvel Settings]\r\nlast_pai=0\r\n" + two, 2, "has no #_profiles line, but holds a [Profile1]"},
      {"a section pasted twice", GeneralText(2) + two + ProfileText(2, "Copy - LAN"), 2,
       "holds the section [Profile2] twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(c.settings);
    orvel::TForm1& w = Open();
    // Start-up shows one box naming the file and asking for a restart; the list follows the
    // sections found, except that a count below them limits it to that count.
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_TRUE(Says(SettingsPath() + " " + c.says)) << LastBox();
    EXPECT_TRUE(Says("restart Orvel")) << LastBox();
    ASSERT_EQ(c.listed, w.XPBar_Profiles->ItemCount());
    const std::string lists = Lists();

    // Every write is then tried, a new save, an overwrite, a deletion and an activation, and each
    // is refused with its own sentence while file and lists stay as loaded.
    PickInterfaceAndName(0, "New");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_TRUE(Says("Nothing was saved.")) << LastBox();
    ClickItem(w.XPBar_Profiles, 0);
    w.IPA_IP->SetText("10.9.9.9");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_TRUE(Says("Nothing was saved.")) << LastBox();
    ASSERT_TRUE(Click(w.Button_Delete));
    EXPECT_TRUE(Says("No profile was deleted.")) << LastBox();
    shell.calls.clear();
    PickTrayEntry(4);
    EXPECT_TRUE(Says("The profile was not activated.")) << LastBox();
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(c.settings, ReadSettings());
    EXPECT_EQ(lists, Lists());
    // Clearing the boxes and the form gives each case a fresh start.
    boxes.boxes.clear();
    form.reset();
  }
}

// Bytes that are no settings text, or text that holds nothing Orvel wrote:
// named at start, and never written over by a first save.
TEST_F(SettingsFile, AFileThatHoldsNoSettingsIsNamedAtStartAndNotWritten) {
  const std::string text = SettingsWithProfiles(1);
  std::string unmarked;  // UTF-16 without the mark that says so
  for (char c : text) unmarked += std::string(1, c) + '\0';
  // The big-endian case puts FE FF before the interleaved bytes less the last; the cut case leaves
  // 9 bytes after the mark, an odd count; the NUL case adds one two-byte zero character after 10
  // bytes.
  const struct {
    const char* name;
    std::string settings;
    const char* says;
  } cases[] = {
      {"UTF-16 without its mark", unmarked, "holds NUL bytes"},
      {"UTF-16 big-endian", "\xFE\xFF" + unmarked.substr(0, unmarked.size() - 1), "holds NUL bytes"},
      {"Unicode cut in half a character", "\xFF\xFE" + unmarked.substr(0, 9), "is marked as Unicode text but ends in half a character"},
      {"a NUL character in Unicode text", "\xFF\xFE" + unmarked.substr(0, 10) + std::string(2, '\0'),
       "holds NUL characters"},
      {"notes of the user's", "Home: 10.0.0.5\r\nWork: DHCP\r\n", "holds neither a #_profiles line nor a [Profile1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(c.settings);
    orvel::TForm1& w = Open();
    // Each file yields one box naming it, no listed profiles and a refused first save, so it is
    // never replaced.
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_TRUE(Says(SettingsPath() + " " + c.says)) << LastBox();
    EXPECT_EQ(0, w.XPBar_Profiles->ItemCount());
    PickInterfaceAndName(0, "New");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_TRUE(Says("Nothing was saved.")) << LastBox();
    EXPECT_EQ(0, w.XPBar_Profiles->ItemCount());
    EXPECT_EQ(c.settings, ReadSettings());
    boxes.boxes.clear();
    form.reset();
  }
}

// "Open Orvel.ini" before the first save lets Notepad make an empty file,
// ANSI or Unicode: it holds no profiles, and the first save writes it in
// its form.
TEST_F(SettingsFile, AnEmptyFileMadeWhileTheWindowRunsTakesTheFirstSave) {
  // The Unicode case expects 38 bytes: the two-byte mark, then "[Orvel Settings]" and CR LF, 18
  // characters of two bytes each, 2 + 36.
  const struct {
    const char* name;
    std::string empty;
    std::string saved;  // its start after the save
  } cases[] = {
      {"an empty file", "", "[Orvel Settings]\r\n#_profiles=1\r\n"},
      {"an empty Unicode file", "\xFF\xFE",
       std::string("\xFF\xFE[\0O\0r\0v\0e\0l\0 \0S\0e\0t\0t\0i\0n\0g\0s\0]\0\r\0\n\0", 38)},
      {"blank lines", "\r\n  \r\n", "[Orvel Settings]\r\n#_profiles=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::DeleteFileA(SettingsPath().c_str());
    orvel::TForm1& w = Open();
    // The file appears only after Open, so the window started with none and must accept the empty
    // one it finds at save time; the second pass loads the empty file at start instead.
    WriteSettings(c.empty);
    PickInterfaceAndName(0, "Home");
    ASSERT_TRUE(Click(w.Button_Save));
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    EXPECT_EQ(1, w.XPBar_Profiles->ItemCount());
    EXPECT_EQ(0u, ReadSettings().find(c.saved));
    form.reset();
    // Loaded empty, it takes the first save just the same.
    WriteSettings(c.empty);
    orvel::TForm1& again = Open();
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    PickInterfaceAndName(1, "Cafe");
    ASSERT_TRUE(Click(again.Button_Save));
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    EXPECT_EQ(0u, ReadSettings().find(c.saved));
    form.reset();
  }
}

// A hand edit or a file copied from another machine may mark two profiles:
// an activation leaves one, and one disabled tray entry.
TEST_F(SettingsFile, AnActivationLeavesExactlyTheActivatedProfileMarked) {
  // The expected file differs from the start only in last_pai and the three marks, so the
  // activation rewrote no other line.
  WriteSettings(GeneralText(3, 1) + ProfileText(1, "Place1 - LAN", 1) + ProfileText(2, "Place2 - LAN", 1) +
                ProfileText(3, "Place3 - LAN", 0));
  orvel::TForm1& w = Open();
  EXPECT_FALSE(w.PM_TrayIcon->Item(4)->Enabled());
  EXPECT_FALSE(w.PM_TrayIcon->Item(5)->Enabled());
  PickTrayEntry(6);
  EXPECT_EQ(GeneralText(3, 3) + ProfileText(1, "Place1 - LAN", 0) + ProfileText(2, "Place2 - LAN", 0) +
                ProfileText(3, "Place3 - LAN", 1),
            ReadSettings());
  EXPECT_TRUE(w.PM_TrayIcon->Item(4)->Enabled());
  EXPECT_TRUE(w.PM_TrayIcon->Item(5)->Enabled());
  EXPECT_FALSE(w.PM_TrayIcon->Item(6)->Enabled());
}

// A virus scanner, an indexer or a sync tool holds the file just then: some
// share reading, some share nothing, so that even a read must wait.
TEST_F(SettingsFile, ASaveAndAnActivationLandWhileAnotherProgramHoldsTheFile) {
  using Held = test_support::FileHeldByAnotherProcess;
  const struct {
    const char* name;
    DWORD milliseconds;
    Held::Sharing sharing;
  } cases[] = {{"sharing reading", 500, Held::kSharesReading}, {"sharing nothing", 1000, Held::kSharesNothing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(SettingsWithProfiles(1));
    orvel::TForm1& w = Open();
    PickInterfaceAndName(1, "Cafe");
    {
      Held holder(SettingsPath(), c.milliseconds, c.sharing);
      ASSERT_TRUE(holder.Held());
      ASSERT_TRUE(Click(w.Button_Save));
    }
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    // The comparison covers the prefix plus 38 bytes, the length of
    // "[Profile2]\r\nprofile_name=Cafe - WLAN\r\n": 12 + 13 + 11 + 2.
    EXPECT_EQ(GeneralText(2) + ProfileText(1, "Place1 - LAN") + "[Profile2]\r\nprofile_name=Cafe - WLAN\r\n",
              ReadSettings().substr(0, (GeneralText(2) + ProfileText(1, "Place1 - LAN")).size() + 38));
    {
      Held holder(SettingsPath(), c.milliseconds, c.sharing);
      ASSERT_TRUE(holder.Held());
      PickTrayEntry(4);
    }
    EXPECT_TRUE(boxes.boxes.empty()) << LastBox();
    EXPECT_EQ(1, w.LastAppliedProfile);
    // The held activation also lands: last_pai=1, profile 1 marked, and a batch file naming LAN,
    // which is deleted after each case.
    EXPECT_EQ(0u, ReadSettings().find(GeneralText(2, 1) + ProfileText(1, "Place1 - LAN", 1)));
    EXPECT_NE(std::string::npos, BatchFile().find("name=\"LAN\""));
    form.reset();
    ::DeleteFileA(BatchPath().c_str());
  }
}

// Held for longer than a read waits: a save, an activation and a deletion
// give up after the wait, say why, and leave everything as it was.
TEST_F(SettingsFile, EveryWriteWhileAnotherProgramHoldsTheFileLongerIsRefusedAfterTheWait) {
  using Held = test_support::FileHeldByAnotherProcess;
  const std::string settings = SettingsWithProfiles(1);
  WriteSettings(settings);
  orvel::TForm1& w = Open();
  const std::string lists = Lists();
  for (const Write& c : Writes(w)) {
    SCOPED_TRACE(c.name);
    boxes.boxes.clear();
    shell.calls.clear();
    // The hold runs 1500 ms beyond kConflictPatienceMs and shares nothing, so each write waits at
    // least that long, measured with GetTickCount, before giving up as unreadable.
    Held holder(SettingsPath(), platform::kConflictPatienceMs + 1500, Held::kSharesNothing);
    ASSERT_TRUE(holder.Held());
    const DWORD began = ::GetTickCount();
    c.act();
    EXPECT_GE(::GetTickCount() - began, platform::kConflictPatienceMs);
    ExpectRefused(c, SettingsPath() + " cannot be read: ", lists);
  }
  // All three writes ran on one window, and none may have left a change behind.
  ExpectNothingWritten(w, settings);
}

// When the lock between Orvels cannot be made at all, waiting mends
// nothing: the refusal says what failed, and nothing is written.
TEST_F(SettingsFile, ALockThatCannotBeMadeIsNamedAsSuch) {
  const std::string settings = SettingsWithProfiles(1);
  WriteSettings(settings);
  orvel::TForm1& w = Open();
  const std::string lists = Lists();
  // An event created under the name FileLock::NameFor gives for this path occupies that name, so
  // the lock cannot be made and waiting cannot help; the box must not suggest trying again.
  HANDLE squatter = ::CreateEventW(nullptr, TRUE, FALSE, platform::FileLock::NameFor(SettingsPath()).c_str());
  ASSERT_NE(nullptr, squatter);
  for (const Write& c : Writes(w)) {
    SCOPED_TRACE(c.name);
    boxes.boxes.clear();
    shell.calls.clear();
    c.act();
    // The refusal quotes the system message for ERROR_INVALID_HANDLE with its trailing periods
    // trimmed before ". " is added.
    std::string why = platform::SystemErrorMessage(ERROR_INVALID_HANDLE);
    while (!why.empty() && why.back() == '.') why.pop_back();
    ExpectRefused(c, SettingsPath() + " cannot be locked against another Orvel's writes: " + why + ". ", lists);
    EXPECT_FALSE(Says("Try again in a moment")) << LastBox();
  }
  ::CloseHandle(squatter);
  ExpectNothingWritten(w, settings);
}

TEST_F(SettingsFile, AFileLockedAtStartIsNamedAndNotWritten) {
  const std::string settings = SettingsWithProfiles(1);
  WriteSettings(settings);
  // Share mode 0 denies every other open until the handle is closed, which comes only after Open
  // has tried to load.
  HANDLE lock = ::CreateFileA(SettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  orvel::TForm1& w = Open();
  ::CloseHandle(lock);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_TRUE(Says(SettingsPath() + " cannot be read")) << LastBox();
  EXPECT_EQ(0, w.XPBar_Profiles->ItemCount());
  PickInterfaceAndName(0, "New");
  ASSERT_TRUE(Click(w.Button_Save));
  EXPECT_TRUE(Says("Nothing was saved.")) << LastBox();
  EXPECT_EQ(settings, ReadSettings());
  EXPECT_EQ(0, w.XPBar_Profiles->ItemCount());
}

TEST_F(SettingsFile, AProfileShownWhileAnotherProgramLocksTheFileShowsItsStoredValues) {
  WriteSettings(SettingsWithProfiles(2));
  orvel::TForm1& w = Open();
  // The file is locked only after Open loaded it; showing profile 2 needs no read, so the editor
  // fills from the loaded copy.
  HANDLE lock = ::CreateFileA(SettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  ClickItem(w.XPBar_Profiles, 1);
  EXPECT_EQ("Place2", w.LE_NewProfile->Text());
  EXPECT_EQ("LAN", w.LE_NIC->Text());
  EXPECT_EQ("10.0.2.5", w.IPA_IP->Text());
  EXPECT_EQ("10.0.2.1", w.IPA_GW->Text());
  EXPECT_EQ("10.0.2.2", w.IPA_DNS1->Text());
  EXPECT_TRUE(w.CB_UseIP->Checked());
  EXPECT_TRUE(w.Button_ApplyProfile->Enabled());

  // A write still needs the file as it was loaded: it cannot be read now.
  shell.calls.clear();
  ASSERT_TRUE(Click(w.Button_ApplyProfile));
  EXPECT_TRUE(Says(SettingsPath() + " cannot be read")) << LastBox();
  EXPECT_TRUE(Says("The profile was not activated.")) << LastBox();
  EXPECT_TRUE(shell.calls.empty()) << "nothing started";
  ::CloseHandle(lock);
  EXPECT_EQ(SettingsWithProfiles(2), ReadSettings());
}

TEST_F(SettingsFile, AFileChangedSinceItWasLoadedIsNotWrittenOver) {
  const std::string handEdited = SettingsWithProfiles(3);
  // The window loads two profiles, then the file is replaced by three; every kind of write must be
  // refused, naming the change, and leave the hand edit in place.
  struct Case {
    const char* name;
    std::function<void(orvel::TForm1&)> act;
    const char* says;
  } cases[] = {
      {"a new profile",
       [this](orvel::TForm1& w) {
         PickInterfaceAndName(0, "New");
         Click(w.Button_Save);
       },
       "Nothing was saved."},
      {"the shown profile",
       [this](orvel::TForm1& w) {
         ClickItem(w.XPBar_Profiles, 1);
         w.IPA_IP->SetText("10.9.9.9");
         Click(w.Button_Save);
       },
       "Nothing was saved."},
      {"a deletion",
       [this](orvel::TForm1& w) {
         ClickItem(w.XPBar_Profiles, 0);
         Click(w.Button_Delete);
       },
       "No profile was deleted."},
      {"an activation", [this](orvel::TForm1&) { PickTrayEntry(5); }, "The profile was not activated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(SettingsWithProfiles(2));
    orvel::TForm1& w = Open();
    const std::string lists = Lists();
    // Someone adds a profile in Notepad while the window runs.
    WriteSettings(handEdited);
    shell.calls.clear();
    c.act(w);
    EXPECT_TRUE(Says(SettingsPath() + " was changed since Orvel loaded it")) << LastBox();
    ExpectSaysOnce(c.says);
    EXPECT_EQ(handEdited, ReadSettings());
    EXPECT_EQ(lists, Lists());
    EXPECT_TRUE(shell.calls.empty()) << "nothing started";
    form.reset();
  }
}

TEST_F(SettingsFile, AFileChangedWhileAnActivationRunsGetsNoMarksAndNoLauncher) {
  // Someone saves the file in Notepad just as the activation looks for the
  // browsers it is to close, after every check.
  struct EditingProcesses : test_support::FakeProcesses {
    std::function<void()> onSnapshot;
    bool Snapshot(std::vector<platform::ProcessEntry>& entries) override {
      if (onSnapshot) std::exchange(onSnapshot, nullptr)();
      return FakeProcesses::Snapshot(entries);
    }
  } editing;
  editing.processes = {{"[System Process]", 0}, {"iexplore.exe", 100}};
  const std::string handEdited = SettingsWithProfiles(3);
  editing.onSnapshot = [&] { WriteSettings(handEdited); };
  std::string settings = SettingsWithProfiles(2);
  // Every profile gets a proxy address and port and both Use Proxy and Kill Browsers on, so
  // activating profile 2 reaches the browser search; find resumes where the replacement starts,
  // which cannot match the pattern again.
  for (const auto& swap : {std::make_pair(std::string("proxy_IP=0.0.0.0\r\nproxy_port=\r\n"),
                                          std::string("proxy_IP=10.0.0.8\r\nproxy_port=3128\r\n")),
                           std::make_pair(std::string("use_proxy=0\r\nkill_browsers=0"),
                                          std::string("use_proxy=1\r\nkill_browsers=1"))}) {
    for (std::size_t at = settings.find(swap.first); at != std::string::npos; at = settings.find(swap.first, at))
      settings.replace(at, swap.first.size(), swap.second);
  }
  WriteSettings(settings);
  // The fake process list is installed before Open and removed again after the window is
  // destroyed.
  platform::SetProcesses(&editing);
  orvel::TForm1& w = Open();
  const std::string lists = Lists();
  shell.calls.clear();
  PickTrayEntry(5);
  EXPECT_TRUE(Says(SettingsPath() + " was changed since Orvel loaded it")) << LastBox();
  ExpectSaysOnce("The profile was not activated.");
  EXPECT_EQ(handEdited, ReadSettings());
  EXPECT_EQ(lists, Lists());
  // The refusal comes after the snapshot and before any browser was ended or anything started, and
  // LastAppliedProfile keeps its loaded 0.
  EXPECT_EQ(0, w.LastAppliedProfile);
  EXPECT_EQ(nullptr, editing.onSnapshot) << "the browsers were looked for";
  EXPECT_TRUE(editing.terminated.empty()) << "no browser ended";
  EXPECT_TRUE(shell.calls.empty()) << "no console, browser or launcher started";
  form.reset();
  platform::SetProcesses(nullptr);
}

TEST_F(SettingsFile, AFailedActivationLeavesTheMarksAndTheWindowAsTheyWere) {
  struct Case {
    const char* name;
    // Each case blocks execute.bat before the window opens, by a read-only file holding "old" or
    // by a folder of that name.
    std::function<void(const std::string&)> block;
  } cases[] = {
      {"a read-only execute.bat",
       [](const std::string& path) {
         test_support::PutFile(path, "old");
         ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
       }},
      {"a folder named execute.bat", [](const std::string& path) { ::CreateDirectoryA(path.c_str(), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string settings = SettingsWithProfiles(2, 1);
    WriteSettings(settings);
    c.block(BatchPath());
    orvel::TForm1& w = Open();
    const std::string lists = Lists();
    // Profile 1 is active at start; the failed activation of profile 2 must keep the label, the
    // lists, the file and LastAppliedProfile 1, and the box quotes the full batch path.
    const std::string label = w.L_ProfileActivated->Caption();
    PickTrayEntry(5);
    EXPECT_TRUE(Says("\"" + BatchPath() + "\"")) << "the full path: " << LastBox();
    ExpectSaysOnce("The profile was not activated.");
    EXPECT_EQ(settings, ReadSettings());
    EXPECT_EQ(lists, Lists());
    EXPECT_EQ(label, w.L_ProfileActivated->Caption());
    EXPECT_EQ(1, w.LastAppliedProfile);

    // Once the way is free, one profile is marked: the one activated.
    ::SetFileAttributesA(BatchPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(BatchPath().c_str());
    ::RemoveDirectoryA(BatchPath().c_str());
    // With the block removed, the same entry now activates profile 2.
    PickTrayEntry(5);
    const std::string after = ReadSettings();
    EXPECT_NE(std::string::npos, after.find("last_pai=2\r\n"));
    EXPECT_EQ(after.find("profile_applied=1"), after.rfind("profile_applied=1"));
    EXPECT_GT(after.find("profile_applied=1"), after.find("[Profile2]"));
    form.reset();
    ::DeleteFileA(BatchPath().c_str());
  }
}

}  // namespace
}  // namespace orvel_test

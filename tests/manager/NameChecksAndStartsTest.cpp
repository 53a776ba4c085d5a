// What the window refuses to save or apply, and how it starts the launcher
// and ipconfig, driven through real window messages on its real controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/GlossButton.h"
#include "platform/BalloonHint.h"
#include "platform/Bitmap.h"
#include "platform/LabeledEdit.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {
namespace {

using platform::BalloonHint;

// The window with the interfaces "Loopback" (never listed) and "LAN", run in
// a current directory of the test's own.
class NameChecks : public MainWindowTest {
 protected:
  // The first adapter is never listed, so LAN is item 0.
  void SetUp() override {
    MainWindowTest::SetUp();
    const auto adapter = [](const char* key, const char* name) {
      Adapter a;
      a.key = key;
      a.name = name;
      return a;
    };
    WriteAdapters({adapter("{N0}", "Loopback"), adapter("{N1}", "LAN")});
  }

  // Only the press and the release are posted, in the target's client coordinates, with no mouse
  // move.
  void ClickAt(HWND window, int x, int y) {
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Pump();
  }
  // These helpers hide the base ones: no reachability check and no result.
  void Click(controls::TGlossButton* button) {
    RECT r;
    ::GetClientRect(button->Handle(), &r);
    ClickAt(button->Handle(), r.right / 2, r.bottom / 2);
  }
  void ClickItem(platform::SideBar* bar, int index) {
    const RECT r = bar->ItemRect(index);
    ClickAt(bar->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Type(platform::LabeledEdit* edit, const std::string& text) {
    // Each character is sent as a keystroke with repeat count 1, so the edit handles it one
    // character at a time. The unsigned char cast keeps bytes above 0x7F from turning into
    // negative values.
    for (char c : text) ::SendMessageA(edit->Handle(), WM_CHAR, static_cast<unsigned char>(c), 1);
    Pump();
  }

  // One static profile on the given connection.
  static std::string OneProfile(const std::string& connection) {
    // Every field is present, the empty proxy included, so ReadSettings can be compared byte for
    // byte before and after an apply.
    return "[Orvel Settings]\r\n#_profiles=1\r\n[Profile1]\r\nprofile_name=Home - " + connection +
           "\r\nIP=10.0.0.5\r\nSM=255.255.255.0\r\nGW=10.0.0.1\r\nDNS1=10.0.0.2\r\nDNS2=10.0.0.3\r\n"
           "proxy_IP=\r\nproxy_port=\r\nuse_ip=user\r\nuse_dns=user\r\nuse_proxy=0\r\nkill_browsers=0\r\n"
           "profile_applied=0\r\n";
  }

  // Shows profile 1 and presses "Apply Profile", as a user does.
  orvel::TForm1& ShowAndApply() {
    orvel::TForm1& w = Open();
    ClickItem(w.XPBar_Profiles, 0);
    Click(w.Button_ApplyProfile);
    return w;
  }

  std::string BatchFile() const {
    std::string bytes;
    platform::ReadFileBytes(workDir + "\\execute.bat", bytes);
    return bytes;
  }

  test_support::CurrentFolderForThisTest current{"zalt-checks-"};
  const std::string& workDir = current.Path();
};

// A name is refused when it holds "- " anywhere or ends in "-". "2nd-floor" and "Floor -2" pass
// because their dash is followed by a non-space character. Saved names gain " - LAN". Each round
// closes the window and deletes the file, so no round sees another's profile.
TEST_F(NameChecks, SaveRefusesAProfileNameThatWouldNotSplitBackIntoNameAndInterface) {
  const struct {
    const char* name;
    bool saved;
  } cases[] = {
      {"Office - 2nd floor", false}, {"Office -", false},    {"A- B", false},
      {"2nd-floor", true},           {"Floor -2", true},     {"Home", true},
  };
  for (const auto& c : cases) {
    orvel::TForm1& w = Open();
    ClickItem(w.XPBar_NICs, 0);
    Type(w.LE_NewProfile, c.name);
    ASSERT_TRUE(w.Button_Save->Enabled()) << c.name;
    Click(w.Button_Save);
    if (c.saved) {
      EXPECT_NE(std::string::npos, ReadSettings().find("profile_name=" + std::string(c.name) + " - LAN\r\n"))
          << c.name;
      EXPECT_EQ(1, w.XPBar_Profiles->ItemCount()) << c.name;
    } else {
      EXPECT_EQ("Profile not saved: a name may not hold \"- \" nor end in \"-\" !", w.Hint->CurrentText()) << c.name;
      EXPECT_EQ("", ReadSettings()) << c.name << ": nothing written";
      EXPECT_EQ(0, w.XPBar_Profiles->ItemCount()) << c.name;
      // A refused save adds no tray entry.
      EXPECT_EQ(orvel::TrayFixedItems, w.PM_TrayIcon->Count()) << c.name;
    }
    form.reset();
    ::DeleteFileA(SettingsPath().c_str());
  }
}

// How many columns of the notice's lowest line of text hold ink on the
// screen: the balloon's body less its frame, its rounded corners and its stem.
int LastLineInkColumns(const platform::BalloonHint& hint) {
  platform::Bitmap shown;
  test_support::ScreenImage(hint.WindowHandle(), shown);
  // The stem lies above the body when the tip is at or above the balloon's top. Its rows are then
  // cut from the top, otherwise from the bottom, together with 3 bottom rows and 4 columns on each
  // side.
  const bool stemUp = hint.TipPoint().y <= hint.BalloonRect().top;
  const int top = stemUp ? BalloonHint::kStemHeight : 0;
  const int bottom = shown.Height() - (stemUp ? 0 : BalloonHint::kStemHeight) - 3;
  const int left = 4, right = shown.Width() - 4;
  // A pixel counts as ink when its three channels sum below 384, darker than mid grey: 0x404040
  // sums to 192 and counts.
  const auto ink = [&shown](int x, int y) {
    const platform::TColor c = shown.PixelAt(x, y);
    return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128;
  };
  int last = -1;
  // Scans upward from the bottom for the first row holding any ink; last stays -1 if none is
  // found.
  for (int y = bottom - 1; y > top && last < 0; --y) {
    for (int x = left; x < right && last < 0; ++x) {
      if (ink(x, y)) last = y;
    }
  }
  // Rows of one line only: the line above ends further up than this.
  constexpr int kRowsOfALine = 9;
  int columns = 0;
  for (int x = left; x < right; ++x) {
    bool inked = false;
    // A column counts once if any of the 9 rows from that row upward holds ink, so a tall glyph
    // adds its width, not its height.
    for (int y = last; y > last - kRowsOfALine && y > top && !inked; --y) inked = ink(x, y);
    columns += inked;
  }
  return columns;
}

// A "!" wrapped onto a line of its own would give a last line no wider than the mark, so more
// columns show that a word shares its line.
TEST_F(NameChecks, TheRefusalNoticeKeepsItsExclamationMarkWithTheWordBeforeIt) {
  orvel::TForm1& w = Open();
  ClickItem(w.XPBar_NICs, 0);
  Type(w.LE_NewProfile, "A- B");
  Click(w.Button_Save);
  ASSERT_EQ("Profile not saved: a name may not hold \"- \" nor end in \"-\" !", w.Hint->CurrentText());
  Pump();
  platform::Bitmap scratch;
  // The 1x1 bitmap only provides a canvas to measure text with.
  scratch.SetSize(1, 1);
  // The notice's font; a lone "!" has no more ink than its own width.
  const int markWidth = scratch.Canvas().TextWidth("!");
  const int columns = LastLineInkColumns(*w.Hint);
  EXPECT_GT(columns, markWidth) << "the notice's last line has " << columns << " columns of ink";
}

TEST_F(NameChecks, AConnectionNameThatCannotReachNetshWholeIsNotApplied) {
  // A trailing backslash, a doubled one and a byte above 0x7F are each refused. The file stays
  // byte-identical, nothing starts, no batch file is written, and the button stays enabled.
  for (const char* connection : {"LAN\\", "LAN\\\\", "LAN \x80"}) {
    WriteSettings(OneProfile(connection));
    orvel::TForm1& w = ShowAndApply();
    EXPECT_EQ("Profile not applied: connection is not valid !", w.Hint->CurrentText()) << connection;
    EXPECT_EQ(OneProfile(connection), ReadSettings()) << connection << ": not marked";
    EXPECT_TRUE(shell.calls.empty()) << connection << ": nothing started";
    EXPECT_EQ("", BatchFile()) << connection;
    EXPECT_TRUE(w.Button_ApplyProfile->Enabled()) << connection;
    form.reset();
  }
}

TEST_F(NameChecks, TheBatchFileHoldsTheConnectionNameInTheOemCodePage) {
  // The expected bytes depend on both code pages, so the test is skipped under any others.
  if (::GetACP() != 1252 || ::GetOEMCP() != 437) GTEST_SKIP() << "written for the code pages 1252 and 437";
  // The byte E9 in the settings name must come out as 82 in the batch file once converted to the
  // OEM code page.
  WriteSettings(OneProfile("R\xE9seau local"));
  ShowAndApply();
  // One address line, then a set and an add for the two DNS servers, the second with index=2; each
  // line quotes the name and ends in CRLF.
  EXPECT_EQ(
      "netsh int ipv4 set address name=\"R\x82seau local\" source=static addr=10.0.0.5 mask=255.255.255.0 "
      "gateway=10.0.0.1 gwmetric=1\r\n"
      "netsh int ipv4 set dns name=\"R\x82seau local\" source=static addr=10.0.0.2\r\n"
      "netsh int ipv4 add dns name=\"R\x82seau local\" addr=10.0.0.3 index=2\r\n",
      BatchFile());
}

// A file named Runvik.exe in the working directory is started hidden. Without it, or with a folder
// of that name, execute.bat is started shown normally. Either way exactly one open call passes the
// full path and the working directory.
TEST_F(NameChecks, TheLauncherThatWasFoundIsStartedByItsFullPathInTheCurrentDirectory) {
  const struct {
    const char* name;
    bool runvikFile, runvikFolder;
    const char* started;
    int show;
  } cases[] = {
      {"Runvik.exe here", true, false, "Runvik.exe", SW_HIDE},
      {"no Runvik.exe", false, false, "execute.bat", SW_SHOWNORMAL},
      {"a folder named Runvik.exe", false, true, "execute.bat", SW_SHOWNORMAL},
  };
  for (const auto& c : cases) {
    WriteSettings(OneProfile("LAN"));
    const std::string runvik = workDir + "\\Runvik.exe";
    // The recording shell starts nothing, so two bytes are enough for a file to exist.
    if (c.runvikFile) test_support::PutFile(runvik, "MZ");
    if (c.runvikFolder) ::CreateDirectoryA(runvik.c_str(), nullptr);
    shell.calls.clear();
    ShowAndApply();
    std::vector<std::string> opened;
    for (const auto& call : shell.calls) {
      if (call.what == "open") opened.push_back(call.verb + "|" + call.file + "|" + call.directory + "|" +
                                                 std::to_string(call.show));
    }
    EXPECT_EQ(std::vector<std::string>{"open|" + workDir + "\\" + c.started + "|" + workDir + "|" +
                                       std::to_string(c.show)},
              opened)
        << c.name;
    // Both removals run, and the one that finds nothing simply fails, so the next round starts
    // clean.
    form.reset();
    ::DeleteFileA(runvik.c_str());
    ::RemoveDirectoryA(runvik.c_str());
  }
}

// The expected calls are three. cmd runs ipconfig hidden, with the output file given as redirected
// standard output. A 1000 ms sleep follows. Then notepad opens the quoted file, shown.
TEST_F(NameChecks, IpconfigGetsItsOutputFileAsStandardOutputNotOnCmdsCommandLine) {
  orvel::TForm1& w = Open();
  shell.calls.clear();
  Click(w.Button_IPconfig);
  std::vector<std::string> got;
  for (const auto& call : shell.calls) {
    got.push_back(call.what + "|" + call.file + "|" + call.output + "|" +
                  std::to_string(call.what == "sleep" ? static_cast<int>(call.milliseconds) : call.show));
  }
  const std::string file = w.ProgramDir + "ipconfig.txt";
  EXPECT_EQ((std::vector<std::string>{"winexec|cmd /c ipconfig /all|" + file + "|0", "sleep|||1000",
                                      "winexec|notepad \"" + file + "\"||1"}),
            got);
}

}  // namespace
}  // namespace orvel_test

/*
 * Tests deleting one numbered profile section from the settings file, both through ProfileStore on
 * a real file and through DeleteProfileSection on in-memory lines. General, Section and Join build
 * files in the writers' layout, where every value carries the number it was saved under, so a
 * section that has moved shows whose it is. A deletion removes profile d's lines, renumbers later
 * [ProfileN] headers down by one, lowers #_profiles, adjusts last_pai and returns the new
 * last-applied number. A refusal must leave the lines and the file unchanged, return the caller's
 * last-applied value and say "No profile was deleted."
 */
#include "manager/ProfileDeletion.h"

#include "manager/ProfileStore.h"
#include "platform/FileUtils.h"
#include "platform/MemIniFile.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using test_support::LinesOf;
using test_support::ListOf;
using Lines = test_support::Lines;

// Writes "\n" of a literal as the given line end.
std::string WithLineEnds(const std::string& text, const std::string& end) {
  std::string out;
  // With end "\r" the result holds lone CRs, which the loader must still split into lines.
  for (char c : text) {
    if (c == '\n')
      out += end;
    else
      out += c;
  }
  return out;
}

std::string Crlf(const std::string& text) { return WithLineEnds(text, "\r\n"); }

// The general section as the writers leave it; lastPai < 0: never activated.
Lines General(int count, int lastPai) {
  // For example, General(2, 0) gives the header, #_profiles=2 and last_pai=0, while General(0, -1)
  // gives only the first two lines.
  Lines lines{"[Orvel Settings]", "#_profiles=" + std::to_string(count)};
  if (lastPai >= 0) lines.push_back("last_pai=" + std::to_string(lastPai));
  return lines;
}

// The 14 lines of the profile saved as number `content`, standing under the
// header of number `header`: every value tells whose it is.
Lines Section(int header, int content, int applied = 0) {
  // Header and content numbers differ once a section has been renumbered: Section(1, 2) is profile
  // 2's values under [Profile1], as they read after profile 1 is deleted. Odd numbers give
  // use_dns=user and multiples of three give use_proxy=1, so neighbouring sections differ beyond
  // their addresses.
  const std::string n = std::to_string(content);
  return {"[Profile" + std::to_string(header) + "]",
          "profile_name=Place" + n + " - Local Area Connection " + n,
          "IP=10.0." + n + ".10",
          "SM=255.255.255.0",
          "GW=10.0." + n + ".1",
          "DNS1=10.0." + n + ".2",
          "DNS2=10.0." + n + ".3",
          "proxy_IP=10.1." + n + ".1",
          "proxy_port=80" + n,
          "use_ip=user",
          "use_dns=" + std::string(content % 2 ? "user" : "dhcp"),
          "use_proxy=" + std::string(content % 3 ? "0" : "1"),
          "kill_browsers=1",
          "profile_applied=" + std::to_string(applied)};
}

// Concatenates the parts in the order given, laying sections one after another into a whole file.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Deletions through the profile store, on a settings file of the test's own.
class ProfileDeletionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A path of each test's own keeps tests from sharing a settings file.
    path_ = test_support::PathForThisTest("zalt-deletion-", ".ini");
  }
  void TearDown() override {
    // The read-only attribute one test sets is cleared first; otherwise DeleteFileA would fail on
    // the file and leave it behind.
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path_.c_str());
  }
  void Put(const std::string& bytes) const { test_support::PutFile(path_, bytes); }
  std::string Bytes() const { return test_support::FileBytes(path_); }
  // Loads the file as the window does at start, then deletes profile d.
  orvel::DeletionResult LoadAndDelete(int d, int lastApplied) const {
    // Load must report no Problem before Delete works on the loaded state; the check does not stop
    // the test, so Delete still runs if Load failed.
    orvel::ProfileStore store(path_);
    store.Load();
    EXPECT_EQ("", store.Problem());
    return store.Delete(d, lastApplied);
  }

  std::string path_;
};

// Worked example of three profiles with the third active; with CRLF ends it loads as 3 general
// lines plus 3 × 14 = 45 lines.
const char kThreeProfilesThirdActive[] = R"([Orvel Settings]
#_profiles=3
last_pai=3
[Profile1]
profile_name=Home - Local Area Connection
IP=192.168.1.10
SM=255.255.255.0
GW=192.168.1.1
DNS1=192.168.1.1
DNS2=8.8.8.8
proxy_IP=0.0.0.0
proxy_port=
use_ip=user
use_dns=user
use_proxy=0
kill_browsers=0
profile_applied=0
[Profile2]
profile_name=Office - Local Area Connection
IP=0.0.0.0
SM=0.0.0.0
GW=0.0.0.0
DNS1=0.0.0.0
DNS2=0.0.0.0
proxy_IP=10.20.0.5
proxy_port=3128
use_ip=dhcp
use_dns=dhcp
use_proxy=1
kill_browsers=1
profile_applied=0
[Profile3]
profile_name=Lab - Wireless Network Connection
IP=172.16.5.20
SM=255.255.0.0
GW=172.16.0.1
DNS1=172.16.0.2
DNS2=
proxy_IP=172.16.0.8
proxy_port=8080
use_ip=user
use_dns=dhcp
use_proxy=1
kill_browsers=0
profile_applied=1
)";

// Expected file after deleting profile 2 with 3 active: the Lab section moves up under [Profile2],
// and #_profiles and last_pai both become 2, leaving 3 + 2 × 14 = 31 lines.
const char kProfile2Deleted[] = R"([Orvel Settings]
#_profiles=2
last_pai=2
[Profile1]
profile_name=Home - Local Area Connection
IP=192.168.1.10
SM=255.255.255.0
GW=192.168.1.1
DNS1=192.168.1.1
DNS2=8.8.8.8
proxy_IP=0.0.0.0
proxy_port=
use_ip=user
use_dns=user
use_proxy=0
kill_browsers=0
profile_applied=0
[Profile2]
profile_name=Lab - Wireless Network Connection
IP=172.16.5.20
SM=255.255.0.0
GW=172.16.0.1
DNS1=172.16.0.2
DNS2=
proxy_IP=172.16.0.8
proxy_port=8080
use_ip=user
use_dns=dhcp
use_proxy=1
kill_browsers=0
profile_applied=1
)";

// Removing profile 2's 14 lines from 45 leaves 31, and last applied 3 becomes 2 because the active
// profile came after the deleted one.
TEST_F(ProfileDeletionFileTest, WorkedExampleGivesThirtyOneLinesByteForByte) {
  Put(Crlf(kThreeProfilesThirdActive));
  platform::StringList before;
  before.LoadFromFile(path_);
  ASSERT_EQ(45, before.Count());

  const orvel::DeletionResult result = LoadAndDelete(2, 3);

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ("", result.error);
  EXPECT_EQ(2, result.lastApplied);
  EXPECT_EQ(Crlf(kProfile2Deleted), Bytes());
  platform::StringList after;
  after.LoadFromFile(path_);
  EXPECT_EQ(31, after.Count());
}

TEST_F(ProfileDeletionFileTest, LoneLineFeedsAndCarriageReturnsComeBackAsCrLf) {
  // Input with LF, CR or CRLF ends must all be saved back with CRLF and otherwise the same bytes.
  for (const char* end : {"\n", "\r", "\r\n"}) {
    Put(WithLineEnds(kThreeProfilesThirdActive, end));
    const orvel::DeletionResult result = LoadAndDelete(2, 3);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Crlf(kProfile2Deleted), Bytes()) << "line end " << static_cast<int>(end[0]);
  }
}

TEST_F(ProfileDeletionFileTest, RefusedDeletionWritesNothing) {
  const std::string lfOnly = WithLineEnds(kThreeProfilesThirdActive, "\n");
  Put(lfOnly);
  // Profile 4 does not exist among three, so the caller's 3 comes back and even the LF-only bytes
  // stay as they were, with nothing rewritten as CRLF.
  const orvel::DeletionResult result = LoadAndDelete(4, 3);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(3, result.lastApplied);
  EXPECT_EQ(lfOnly, Bytes());
}

TEST_F(ProfileDeletionFileTest, AMissingFileIsRefusedAndOneThatCannotBeReplacedRaisesThePlatformError) {
  // The path was never written; the store must refuse and must not create the file.
  const orvel::DeletionResult missing = LoadAndDelete(1, 0);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(std::string::npos, missing.error.find("No profile was deleted.")) << missing.error;
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path_.c_str())) << "no file made";

  const std::string crlf = Crlf(kThreeProfilesThirdActive);
  Put(crlf);
  orvel::ProfileStore store(path_);
  store.Load();
  // With the file read-only the replacing write fails; that failure is thrown as PlatformError
  // rather than returned, and the old bytes stay in place.
  ASSERT_TRUE(SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_THROW(store.Delete(2, 3), platform::PlatformError);
  EXPECT_EQ(crlf, Bytes());
}

// The settings text after DeleteProfileSection, read and written back as the
// profile store does.
orvel::DeletionResult DeleteFromText(const std::string& in, int d, int lastApplied, std::string& out) {
  // Edits the lines MemIniFile holds, so the text read back afterwards carries the change, with
  // the CRLF ends the expectations below use.
  platform::MemIniFile file;
  file.SetText(in);
  const orvel::DeletionResult result = orvel::DeleteProfileSection(file.Lines(), d, lastApplied);
  out = file.Text();
  return result;
}

// Files in the writers' layout: the result is the one the line-counting
// deletion gives, line for line.
TEST(ProfileDeletionTest, WritersLayout) {
  // Twelve sections put [Profile1] beside [Profile10] to [Profile12]; after deleting 1, profile
  // k's values must sit under [Profile k-1], with no prefix match on "Profile1".
  std::vector<Lines> twelve{General(12, 0)}, elevenLeft{General(11, 0)};
  for (int k = 1; k <= 12; ++k) twelve.push_back(Section(k, k));
  for (int k = 2; k <= 12; ++k) elevenLeft.push_back(Section(k - 1, k));
  auto joinAll = [](const std::vector<Lines>& parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // A profile_name holding MyProfile2 or [Profile2] is a value line and is never matched as a
  // header, so in that case only section 3's real header becomes [Profile2].
  Lines nameLikeHeader = Section(1, 1);
  nameLikeHeader[1] = "profile_name=MyProfile2 - LAN";
  Lines headerAsName = Section(3, 3);
  headerAsName[1] = "profile_name=[Profile2] - LAN";
  Lines headerAsNameRenumbered = headerAsName;
  headerAsNameRenumbered[0] = "[Profile2]";

  // If the deleted profile was the active one, last applied becomes 0 and last_pai is written as
  // 0. An active profile before the deleted one keeps its number, and one after it drops by one.
  // Deleting the only profile leaves just the general lines with a count of 0, and no last_pai
  // line is added where none was.
  const struct {
    const char* name;
    Lines in;
    int d, lastApplied;
    Lines out;
    int newLastApplied;
  } cases[] = {
      {"last profile", Join({General(3, 1), Section(1, 1, 1), Section(2, 2), Section(3, 3)}), 3, 1,
       Join({General(2, 1), Section(1, 1, 1), Section(2, 2)}), 1},
      {"only profile", Join({General(1, 1), Section(1, 1, 1)}), 1, 1, General(0, 0), 0},
      {"only profile, never activated", Join({General(1, -1), Section(1, 1)}), 1, 0, General(0, -1), 0},
      {"profile 1 of 5, 4 active",
       Join({General(5, 4), Section(1, 1), Section(2, 2), Section(3, 3), Section(4, 4, 1), Section(5, 5)}), 1, 4,
       Join({General(4, 3), Section(1, 2), Section(2, 3), Section(3, 4, 1), Section(4, 5)}), 3},
      {"the active one", Join({General(3, 2), Section(1, 1), Section(2, 2, 1), Section(3, 3)}), 2, 2,
       Join({General(2, 0), Section(1, 1), Section(2, 3)}), 0},
      {"active before the deleted one", Join({General(3, 1), Section(1, 1, 1), Section(2, 2), Section(3, 3)}), 2, 1,
       Join({General(2, 1), Section(1, 1, 1), Section(2, 3)}), 1},
      {"a name holding MyProfile2", Join({General(3, 0), nameLikeHeader, Section(2, 2), headerAsName}), 2, 0,
       Join({General(2, 0), nameLikeHeader, headerAsNameRenumbered}), 0},
      {"Profile1 is not Profile10", joinAll(twelve), 1, 0, joinAll(elevenLeft), 0},
  };
  // The list is edited in place and must equal the expected lines exactly, and the returned last
  // applied must match.
  for (const auto& c : cases) {
    platform::StringList lines = ListOf(c.in);
    const orvel::DeletionResult result = orvel::DeleteProfileSection(lines, c.d, c.lastApplied);
    ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
    EXPECT_EQ(c.out, LinesOf(lines)) << c.name;
    EXPECT_EQ(c.newLastApplied, result.lastApplied) << c.name;
  }
}

// Files edited by hand: every line that is not profile d's stays, in its
// place; only the headers of the later profiles and the two counters change.
TEST(ProfileDeletionTest, HandEditedFiles) {
  // Headers and keys are matched without surrounding blanks and regardless of letter case; a
  // rewritten counter or header comes back in the writers' form, while untouched headers keep
  // their spelling. Blank and comment lines inside d's section go with it, and those before its
  // header stay. The count may name absent sections, sections beyond the count or with other names
  // keep theirs, and a stale second section of d is removed too.
  const struct {
    const char* name;
    const char* in;
    int d, lastApplied;
    const char* out;
    int newLastApplied;
  } cases[] = {
      {"blank lines and a comment",
       "[Orvel Settings]\n#_profiles=3\nlast_pai=3\n\n[Profile1]\nIP=1.1.1.1\n\n; the office\n[Profile2]\nIP=2.2.2.2\n"
       "\n[Profile3]\nIP=3.3.3.3\n; end\n",
       2, 3,
       "[Orvel Settings]\n#_profiles=2\nlast_pai=2\n\n[Profile1]\nIP=1.1.1.1\n\n; the office\n[Profile2]\nIP=3.3.3.3\n"
       "; end\n",
       2},
      {"general keys in another order, with a key added",
       "[Orvel Settings]\nlast_pai=1\nlanguage=en\n#_profiles=2\n[Profile1]\nIP=1.1.1.1\n[Profile2]\nIP=2.2.2.2\n", 1, 1,
       "[Orvel Settings]\nlast_pai=0\nlanguage=en\n#_profiles=1\n[Profile1]\nIP=2.2.2.2\n", 0},
      {"profile keys in another order, with keys added",
       "[Orvel Settings]\n#_profiles=3\n[Profile1]\nnote=mine\nIP=1.1.1.1\n[Profile2]\nIP=2.2.2.2\nSM=x\n"
       "[Profile3]\nSM=255.0.0.0\nprofile_name=C - LAN\nextra=1\n",
       2, 0,
       "[Orvel Settings]\n#_profiles=2\n[Profile1]\nnote=mine\nIP=1.1.1.1\n[Profile2]\nSM=255.0.0.0\n"
       "profile_name=C - LAN\nextra=1\n",
       0},
      {"line feeds alone",
       "[Orvel Settings]\n#_profiles=2\nlast_pai=2\n[Profile1]\nIP=1.1.1.1\n[Profile2]\nIP=2.2.2.2\n", 1, 2,
       "[Orvel Settings]\n#_profiles=1\nlast_pai=1\n[Profile1]\nIP=2.2.2.2\n", 1},
      {"sections in another order",
       "[Profile2]\nIP=2.2.2.2\n[Profile3]\nIP=3.3.3.3\n[Profile1]\nIP=1.1.1.1\n[Orvel Settings]\nlast_pai=3\n"
       "#_profiles=3\n",
       1, 3, "[Profile1]\nIP=2.2.2.2\n[Profile2]\nIP=3.3.3.3\n[Orvel Settings]\nlast_pai=2\n#_profiles=2\n", 2},
      {"headers with blanks and in other letter case",
       "[orvel settings]\n #_PROFILES = 3 \n[Profile1]\nIP=1.1.1.1\n  [ profile2 ]  \nIP=2.2.2.2\n[PROFILE3]\n"
       "IP=3.3.3.3\n",
       2, 0, "[orvel settings]\n#_profiles=2\n[Profile1]\nIP=1.1.1.1\n[Profile2]\nIP=3.3.3.3\n", 0},
      {"blanks around last_pai",
       "[Orvel Settings]\n#_profiles=2\nLast_Pai = 2\n[Profile1]\nIP=1.1.1.1\n[Profile2]\nIP=2.2.2.2\n", 1, 2,
       "[Orvel Settings]\n#_profiles=1\nlast_pai=1\n[Profile1]\nIP=2.2.2.2\n", 1},
      {"no last_pai line although one was active: none is added",
       "[Orvel Settings]\n#_profiles=2\n[Profile1]\nIP=1.1.1.1\n[Profile2]\nIP=2.2.2.2\n", 1, 2,
       "[Orvel Settings]\n#_profiles=1\n[Profile1]\nIP=2.2.2.2\n", 1},
      {"the count names a section that is not there",
       "[Orvel Settings]\n#_profiles=3\n[Profile1]\nIP=1.1.1.1\n[Profile2]\nIP=2.2.2.2\n", 1, 0,
       "[Orvel Settings]\n#_profiles=2\n[Profile1]\nIP=2.2.2.2\n", 0},
      {"sections beyond the count and other sections keep their names",
       "[Orvel Settings]\n#_profiles=2\n[Profile1]\nIP=1.1.1.1\n[Profile2]\nIP=2.2.2.2\n[Profile3]\nIP=3.3.3.3\n"
       "[Profile02]\nIP=0.2.0.2\n[Other]\nProfile=2\n",
       1, 0,
       "[Orvel Settings]\n#_profiles=1\n[Profile1]\nIP=2.2.2.2\n[Profile3]\nIP=3.3.3.3\n[Profile02]\nIP=0.2.0.2\n"
       "[Other]\nProfile=2\n",
       0},
      {"a header that is the last line",
       "[Orvel Settings]\n#_profiles=2\n[Profile1]\nIP=1.1.1.1\n[Profile2]", 2, 0,
       "[Orvel Settings]\n#_profiles=1\n[Profile1]\nIP=1.1.1.1\n", 0},
      {"a stale second section of the deleted profile goes too",
       "[Orvel Settings]\n#_profiles=2\n[Profile1]\nIP=1.1.1.1\n[Profile2]\nIP=2.2.2.2\n[Profile1]\nIP=9.9.9.9\n", 1, 0,
       "[Orvel Settings]\n#_profiles=1\n[Profile1]\nIP=2.2.2.2\n", 0},
  };
  for (const auto& c : cases) {
    std::string out;
    const orvel::DeletionResult result = DeleteFromText(c.in, c.d, c.lastApplied, out);
    ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
    EXPECT_EQ(Crlf(c.out), out) << c.name;
    EXPECT_EQ(c.newLastApplied, result.lastApplied) << c.name;
  }
}

// Each refusal must name what it could not find or read, quoting a bad count in double quotes,
// return the 1 passed in and leave the lines as they were. The count must be plain decimal digits
// in the [Orvel Settings] section itself, d must lie from 1 to the count, and profile d's header
// must be present.
TEST(ProfileDeletionTest, RefusesFilesItCannotUnderstand) {
  const Lines profiles = Join({Section(1, 1), Section(2, 2)});
  Lines renamedHeader = Join({General(2, 1), profiles});
  // Index 3 + 14 is the second section's header: three general lines come first, then section 1's
  // 14 lines.
  renamedHeader[3 + 14] = "[Profil2]";
  const struct {
    const char* name;
    Lines in;
    int d;
    const char* says;
  } cases[] = {
      {"no general section", profiles, 1, "[Orvel Settings]"},
      {"general section misspelt", Join({{"[Orvel Setting]", "#_profiles=2"}, profiles}), 1, "[Orvel Settings]"},
      {"no count", Join({{"[Orvel Settings]", "last_pai=1"}, profiles}), 1, "#_profiles"},
      {"count in another section", Join({{"[Orvel Settings]", "[Other]", "#_profiles=2"}, profiles}), 1, "#_profiles"},
      {"count no number", Join({{"[Orvel Settings]", "#_profiles=two"}, profiles}), 1, "\"two\""},
      {"count empty", Join({{"[Orvel Settings]", "#_profiles="}, profiles}), 1, "#_profiles"},
      {"count hexadecimal", Join({{"[Orvel Settings]", "#_profiles=0x2"}, profiles}), 1, "\"0x2\""},
      {"count negative", Join({{"[Orvel Settings]", "#_profiles=-2"}, profiles}), 1, "\"-2\""},
      {"number beyond the count", Join({General(1, 1), profiles}), 2, "holds no profile 2"},
      {"number 0", Join({General(2, 1), profiles}), 0, "holds no profile 0"},
      {"header changed by hand", renamedHeader, 2, "[Profile2]"},
      {"header missing", Join({General(2, 1), Section(1, 1)}), 2, "[Profile2]"},
      {"empty file", Lines{}, 1, "[Orvel Settings]"},
  };
  for (const auto& c : cases) {
    platform::StringList lines = ListOf(c.in);
    const orvel::DeletionResult result = orvel::DeleteProfileSection(lines, c.d, 1);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_NE(std::string::npos, result.error.find(c.says)) << c.name << ": " << result.error;
    EXPECT_NE(std::string::npos, result.error.find("No profile was deleted.")) << c.name;
    EXPECT_EQ(1, result.lastApplied) << c.name;
    EXPECT_EQ(c.in, LinesOf(lines)) << c.name;
  }
}

}  // namespace

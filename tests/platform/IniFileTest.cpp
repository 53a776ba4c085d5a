/*
 * Tests platform::IniFile, which reads and writes keys in a settings file on disk, and
 * platform::MemIniFile, which does the same over text held in memory. The fixture gives each test
 * a new folder and a settings-file path inside it. The file itself is made only by Put or by a
 * write. Write tests compare exact bytes, and the shared table kWriteCases drives both classes, so
 * both must place lines the same way. Other tests cover hand-edited layouts, integer and bool
 * parsing, the value length cut, rejected line breaks, byte order marks, marked text forms and
 * bytes that cannot be decoded as text.
 */
#include "platform/IniFile.h"

#include "platform/FileUtils.h"
#include "platform/MemIniFile.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <cstdio>
#include <string>

namespace {

// The section that holds the general keys such as #_profiles and last_pai in every test that uses
// it.
const char kGeneral[] = "Orvel Settings";

class IniFileTest : public ::testing::Test {
 protected:
  // CreateDirectoryA fails if the folder already exists, so the ASSERT also catches a folder left
  // over from an earlier run.
  void SetUp() override {
    folder_ = test_support::PathForThisTest("zalt-ini-");
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    path_ = folder_ + "\\Orvel.ini";
  }
  // One test marks the file read-only, and DeleteFileA refuses read-only files, so the attribute
  // is cleared first. RemoveDirectoryA then fails on a non-empty folder, which exposes any extra
  // file or subfolder a write made.
  void TearDown() override {
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path_.c_str());
    EXPECT_TRUE(RemoveDirectoryA(folder_.c_str())) << "something besides the settings file was left in " << folder_;
  }
  // Put and Bytes work on raw bytes, so line endings and marks are seen exactly as stored.
  void Put(const std::string& bytes) const { test_support::PutFile(path_, bytes); }
  std::string Bytes() const { return test_support::FileBytes(path_); }

  std::string folder_;
  std::string path_;
};

// A null initial file means that none exists.
struct WriteCase {
  // Label streamed with a failing expectation so the failing case can be identified.
  const char* what;
  // Whole file before the write; nullptr means the file does not exist.
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  // The whole expected text after one WriteString(section, key, value), compared byte for byte.
  const char* after;
};

// Rules the table fixes: output is always CRLF, whatever the input endings. Section and key names
// match in any case. A replaced line takes the caller's spelling. A new key goes after the last
// non-blank line of its section, and a new section goes at the end. The first of two equal
// sections wins. A ';' line is a comment, but a '#' line is a key. Lines the write does not touch
// keep their bytes.
const WriteCase kWriteCases[] = {
    {"no file: header and key", nullptr, "Orvel Settings", "#_profiles", "1", "[Orvel Settings]\r\n#_profiles=1\r\n"},
    {"empty file: header and key", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"key present: its line replaced in place", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nx=3\r\n", "A", "x", "9",
     "[A]\r\nx=9\r\ny=2\r\n[B]\r\nx=3\r\n"},
    {"names match whatever their case; the new line is the caller's", "[Orvel Settings]\r\n#_Profiles=1\r\n",
     "orvel SETTINGS", "#_profiles", "2", "[Orvel Settings]\r\n#_profiles=2\r\n"},
    {"blanks around the old line go", "[A]\r\n  k \t=  old  \r\n", "A", "k", "new", "[A]\r\nk=new\r\n"},
    {"key missing: before the next header", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
    {"key missing in the last section: at the end", "[A]\r\nx=1\r\n", "A", "z", "3", "[A]\r\nx=1\r\nz=3\r\n"},
    {"key missing: after the last non-blank line", "[A]\r\nx=1\r\n\r\n  \r\n[B]\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n\r\n  \r\n[B]\r\n"},
    {"key missing in a section of blanks: after the header", "[A]\r\n\r\n[B]\r\n", "A", "k", "v",
     "[A]\r\nk=v\r\n\r\n[B]\r\n"},
    {"section missing: appended at the end", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    {"section missing after trailing blank lines: still at the end", "[A]\r\nx=1\r\n\r\n", "B", "y", "2",
     "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
    {"LF-only file comes out CRLF", "[A]\nx=1\n[B]\ny=2", "B", "y", "3", "[A]\r\nx=1\r\n[B]\r\ny=3\r\n"},
    {"CR-only file comes out CRLF", "[A]\rx=1\r", "A", "z", "2", "[A]\r\nx=1\r\nz=2\r\n"},
    {"a comment is no key", "[A]\r\n;k=1\r\n", "A", "k", "2", "[A]\r\n;k=1\r\nk=2\r\n"},
    {"a # key is a key", "[A]\r\n#k=1\r\n", "A", "#k", "2", "[A]\r\n#k=2\r\n"},
    {"a header with blanks", "  [ A ]  \r\nx=1\r\n", "a", "y", "2", "  [ A ]  \r\nx=1\r\ny=2\r\n"},
    {"the first of two equal sections", "[A]\r\nx=1\r\n[B]\r\n[a]\r\nx=2\r\n", "A", "x", "3",
     "[A]\r\nx=3\r\n[B]\r\n[a]\r\nx=2\r\n"},
    {"a key above every header belongs to none", "k=1\r\n[A]\r\n", "A", "k", "2", "k=1\r\n[A]\r\nk=2\r\n"},
    {"the same key in another section stays", "[B]\r\nk=1\r\n[A]\r\n", "A", "k", "2",
     "[B]\r\nk=1\r\n[A]\r\nk=2\r\n"},
    {"other lines keep their bytes", "[A]\r\n; note \t\r\nfree text\r\nx = 1\r\n", "A", "y", "\"q\"",
     "[A]\r\n; note \t\r\nfree text\r\nx = 1\r\ny=\"q\"\r\n"},
};

TEST_F(IniFileTest, WriteChangesLinesExactlyAsLaidDown) {
  for (const WriteCase& c : kWriteCases) {
    // Each case starts from no file, so one case's output never becomes the next one's input.
    DeleteFileA(path_.c_str());
    if (c.before != nullptr) Put(c.before);
    platform::IniFile(path_).WriteString(c.section, c.key, c.value);
    EXPECT_EQ(c.after, Bytes()) << c.what;
  }
}

// The file does not exist at first, so the first write creates it with the [S] header. Integers
// are written as signed decimal, INT_MAX included, and bools as 1 or 0.
TEST_F(IniFileTest, WriteIntegerAndBoolWriteTheirDecimalText) {
  platform::IniFile ini(path_);
  ini.WriteInteger("S", "n", -42);
  ini.WriteInteger("S", "max", 2147483647);
  ini.WriteBool("S", "on", true);
  ini.WriteBool("S", "off", false);
  EXPECT_EQ("[S]\r\nn=-42\r\nmax=2147483647\r\non=1\r\noff=0\r\n", Bytes());
}

// Two saves and an activation of profile 1, each key written as the profile
// editor writes it, give the 31-line layout the deletion relies on.
TEST_F(IniFileTest, TwoSavesAndAnActivationGiveTheThirtyOneLineLayout) {
  platform::IniFile ini(path_);
  const char* const addresses[][2] = {{"192.168.1.10", "192.168.1.1"}, {"10.0.0.7", "10.0.0.1"}};
  // Each pass sets #_profiles to n before writing the profile, so the key ends up reading 2 on the
  // second line. Each ProfileN section is new, so it is appended at the end with its keys in write
  // order.
  for (int n = 1; n <= 2; ++n) {
    const std::string section = "Profile" + std::to_string(n);
    ini.WriteInteger(kGeneral, "#_profiles", n);
    ini.WriteString(section, "profile_name", n == 1 ? "Home - LAN" : "Work - WLAN");
    ini.WriteString(section, "IP", addresses[n - 1][0]);
    ini.WriteString(section, "SM", "255.255.255.0");
    ini.WriteString(section, "GW", addresses[n - 1][1]);
    ini.WriteString(section, "DNS1", addresses[n - 1][1]);
    ini.WriteString(section, "DNS2", "0.0.0.0");
    ini.WriteString(section, "proxy_IP", "0.0.0.0");
    // An empty value still writes the line, here "proxy_port=".
    ini.WriteString(section, "proxy_port", n == 1 ? "" : "8080");
    ini.WriteString(section, "use_ip", "user");
    ini.WriteString(section, "use_dns", n == 1 ? "user" : "dhcp");
    ini.WriteBool(section, "use_proxy", n == 2);
    ini.WriteBool(section, "kill_browsers", false);
    ini.WriteBool(section, "profile_applied", false);
  }
  // last_pai is new in the existing general section, so it is inserted before [Profile1] and
  // becomes the third line.
  ini.WriteInteger(kGeneral, "last_pai", 1);
  // This key already exists, so its line is rewritten in place and the line count does not change.
  ini.WriteBool("Profile1", "profile_applied", true);

  EXPECT_EQ(
      "[Orvel Settings]\r\n"
      "#_profiles=2\r\n"
      "last_pai=1\r\n"
      "[Profile1]\r\n"
      "profile_name=Home - LAN\r\n"
      "IP=192.168.1.10\r\n"
      "SM=255.255.255.0\r\n"
      "GW=192.168.1.1\r\n"
      "DNS1=192.168.1.1\r\n"
      "DNS2=0.0.0.0\r\n"
      "proxy_IP=0.0.0.0\r\n"
      "proxy_port=\r\n"
      "use_ip=user\r\n"
      "use_dns=user\r\n"
      "use_proxy=0\r\n"
      "kill_browsers=0\r\n"
      "profile_applied=1\r\n"
      "[Profile2]\r\n"
      "profile_name=Work - WLAN\r\n"
      "IP=10.0.0.7\r\n"
      "SM=255.255.255.0\r\n"
      "GW=10.0.0.1\r\n"
      "DNS1=10.0.0.1\r\n"
      "DNS2=0.0.0.0\r\n"
      "proxy_IP=0.0.0.0\r\n"
      "proxy_port=8080\r\n"
      "use_ip=user\r\n"
      "use_dns=dhcp\r\n"
      "use_proxy=1\r\n"
      "kill_browsers=0\r\n"
      "profile_applied=0\r\n",
      Bytes());
  platform::StringList lines;
  lines.LoadFromFile(path_);
  // 31 = 3 general lines + 2 × (1 header + 13 keys). The final CRLF does not count as another
  // line.
  EXPECT_EQ(31, lines.Count());
}

// Mixes LF, CR and CRLF endings, padded names, comments, a line with no '=', a duplicated key, a
// key above every header and a second [Profile1].
const char kHandEdited[] =
    "; written by hand\n"
    "stray=above every section\n"
    "\n"
    "[orvel settings]\n"
    "  last_pai \t=\t 2  \n"
    "#_PROFILES=3\n"
    "\n"
    "[Profile1]\n"
    "IP = \"10.0.0.1\" \n"
    ";IP=commented out\n"
    "profile_name=Home - LAN\n"
    "equation=a=b=c\n"
    "empty=\n"
    "twice=first\n"
    "twice=second\n"
    "no equals sign here\n"
    "[Profile2]\r"
    "profile_name=Work - WLAN\r\n"
    "[Profile1]\n"
    "late=in a repeated section\n";

TEST_F(IniFileTest, ReadFindsKeysInHandEditedFiles) {
  Put(kHandEdited);
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Orvel Settings", "#_profiles", "3"},
      {"ORVEL SETTINGS", "last_pai", "2"},
      {"Profile1", "profile_name", "Home - LAN"},
      {"profile1", "ip", "\"10.0.0.1\""},
      {"Profile1", "equation", "a=b=c"},
      {"Profile1", "empty", ""},
      {"Profile1", "twice", "first"},
      {"Profile2", "profile_name", "Work - WLAN"},
      {"Profile1", "no equals sign here", "default"},
      {"Profile1", ";IP", "default"},
      {"Profile1", "late", "default"},
      {"Orvel Settings", "stray", "default"},
      {"Profile1", "#_profiles", "default"},
      {"Profile3", "profile_name", "default"},
      {"Profile", "profile_name", "default"},
  };
  const platform::IniFile ini(path_);
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, ini.ReadString(c.section, c.key, "default")) << "[" << c.section << "] " << c.key;
  EXPECT_EQ(3, ini.ReadInteger(kGeneral, "#_profiles", 0));
  // FileName returns the path exactly as it was passed in.
  EXPECT_EQ(path_, ini.FileName());
}

// For reads, a missing file, or even a missing folder, is no error: each read returns its default.
TEST_F(IniFileTest, MissingFileReadsAsDefaults) {
  const platform::IniFile ini(folder_ + "\\none.ini");
  EXPECT_EQ("dflt", ini.ReadString(kGeneral, "#_profiles", "dflt"));
  EXPECT_EQ(-3, ini.ReadInteger(kGeneral, "#_profiles", -3));
  EXPECT_TRUE(ini.ReadBool(kGeneral, "#_profiles", true));
  EXPECT_FALSE(platform::IniFile(folder_ + "\\no\\none.ini").ReadBool("a", "b", false));
}

// Values are cut to 2047 characters, a value of exactly that length is unchanged, and the
// following key still reads correctly after the cut.
TEST_F(IniFileTest, ReadCutsLongValuesTo2047Characters) {
  std::string longValue;
  // Cycling a..z makes a cut at the wrong position show up as different text.
  for (int i = 0; longValue.size() < 3000; ++i) longValue += static_cast<char>('a' + i % 26);
  Put("[S]\r\nlong=" + longValue + "\r\nexact=" + longValue.substr(0, 2047) + "\r\nafter=ok\r\n");
  const platform::IniFile ini(path_);
  EXPECT_EQ(longValue.substr(0, 2047), ini.ReadString("S", "long", ""));
  EXPECT_EQ(longValue.substr(0, 2047), ini.ReadString("S", "exact", ""));
  EXPECT_EQ("ok", ini.ReadString("S", "after", ""));
}

TEST_F(IniFileTest, ReadIntegerTakesDecimalAndHexOnly) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 12},       {"-7", -7},          {"+5", 5},          {"007", 7},
      {"0", 0},         {"  42 ", 42},       {"0x1F", 31},       {"0X1f", 31},
      {"-0x10", -16},   {"0xFFFFFFFF", -1},  {"0x7fffffff", 2147483647},
      {"2147483647", 2147483647},            {"-2147483648", -2147483647 - 1},
      {"2147483648", 99},                    {"-2147483649", 99}, {"0x100000000", 99},
      {"99999999999999999999", 99},          {"", 99},           {"12a", 99},
      {"a12", 99},      {"0x", 99},          {"0xg", 99},        {"1 2", 99},
      {"- 1", 99},      {"--1", 99},         {"0x-1", 99},       {"1.5", 99},
      {"$10", 99},      {"\"5\"", 99},
  };
  for (const auto& c : cases) {
    // The file is rewritten and a fresh IniFile is built for each case.
    Put(std::string("[S]\r\nn=") + c.text + "\r\n");
    EXPECT_EQ(c.expected, platform::IniFile(path_).ReadInteger("S", "n", 99)) << "n=" << c.text;
  }
  EXPECT_EQ(99, platform::IniFile(path_).ReadInteger("S", "missing", 99));
}

// Text that parses as a nonzero integer is true and zero is false. Text that does not parse yields
// the default, so "yes", "true" and "" follow whichever default is passed.
TEST_F(IniFileTest, ReadBoolIsReadIntegerNotZero) {
  const struct {
    const char* text;
    bool whenDefaultFalse;
    bool whenDefaultTrue;
  } cases[] = {
      {"1", true, true}, {"0", false, false}, {"2", true, true},       {"-1", true, true},
      {"0x0", false, false}, {"yes", false, true}, {"", false, true}, {"true", false, true},
  };
  for (const auto& c : cases) {
    Put(std::string("[S]\r\nb=") + c.text + "\r\n");
    const platform::IniFile ini(path_);
    EXPECT_EQ(c.whenDefaultFalse, ini.ReadBool("S", "b", false)) << "b=" << c.text;
    EXPECT_EQ(c.whenDefaultTrue, ini.ReadBool("S", "b", true)) << "b=" << c.text;
  }
}

// No read is cached: a reader built before the file existed sees each later Put. The writer
// rewrites the LF-only file as CRLF and appends the new key.
TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow) {
  const platform::IniFile ini(path_);
  EXPECT_EQ(0, ini.ReadInteger(kGeneral, "#_profiles", 0));
  Put("[Orvel Settings]\n#_profiles=4\n");
  EXPECT_EQ(4, ini.ReadInteger(kGeneral, "#_profiles", 0));
  Put("[Orvel Settings]\n#_profiles=5\n");
  EXPECT_EQ(5, ini.ReadInteger(kGeneral, "#_profiles", 0));
  platform::IniFile writer(path_);
  writer.WriteInteger(kGeneral, "last_pai", 1);
  EXPECT_EQ("[Orvel Settings]\r\n#_profiles=5\r\nlast_pai=1\r\n", Bytes());
}

TEST_F(IniFileTest, FailedWriteThrowsAndLeavesTheFileByteForByte) {
  // Mixed endings and no final line break, so any rewrite at all would change these bytes.
  const std::string old = "[Orvel Settings]\n#_profiles=1\r\n[Profile1]\rIP=1.2.3.4";
  Put(old);
  ASSERT_TRUE(SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string missingFolderPath = folder_ + "\\gone\\Orvel.ini";
  // Read-only file and missing folder: both throw the same message naming the path.
  for (const std::string& path : {path_, missingFolderPath}) {
    platform::IniFile ini(path);
    try {
      ini.WriteInteger(kGeneral, "#_profiles", 2);
      ADD_FAILURE() << "wrote " << path;
    } catch (const platform::PlatformError& e) {
      EXPECT_EQ("Unable to write to " + path, e.what());
    }
  }
  EXPECT_EQ(old, Bytes());
  EXPECT_EQ(1, platform::IniFile(path_).ReadInteger(kGeneral, "#_profiles", 0));
  // INVALID_FILE_ATTRIBUTES shows the failed write did not create the missing folder.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder_ + "\\gone").c_str()));
}

// The static line helpers that the reads and writes rely on. A header is trimmed, its closing
// bracket is optional, and text after the bracket is ignored. A key line needs an '=' and must not
// start with ';' or '['.
TEST(IniFileLines, GrammarMatchesWhatTheOperationsSee) {
  std::string name, key, value;
  EXPECT_TRUE(platform::IniFile::ParseSectionHeader(" [ Profile2 ] x", name));
  EXPECT_EQ("Profile2", name);
  EXPECT_TRUE(platform::IniFile::ParseSectionHeader("[Profile2", name));
  EXPECT_EQ("Profile2", name);
  EXPECT_FALSE(platform::IniFile::ParseSectionHeader("x=[Profile2]", name));
  EXPECT_TRUE(platform::IniFile::ParseKeyLine(" #_profiles = 3 ", key, value));
  EXPECT_EQ("#_profiles", key);
  EXPECT_EQ("3", value);
  EXPECT_FALSE(platform::IniFile::ParseKeyLine(";a=b", key, value));
  EXPECT_FALSE(platform::IniFile::ParseKeyLine("[a]=b", key, value));
  EXPECT_FALSE(platform::IniFile::ParseKeyLine("no equals", key, value));
  EXPECT_TRUE(platform::IniFile::IsBlankLine(" \t"));
  EXPECT_FALSE(platform::IniFile::IsBlankLine(" ;"));
  EXPECT_EQ("[Profile3]", platform::IniFile::SectionHeaderLine("Profile3"));
  EXPECT_EQ("last_pai=0", platform::IniFile::KeyLine("last_pai", "0"));

  platform::StringList lines;
  // Line indexes: 0 [Orvel Settings], 2 [Profile1], 4 blank, 5 [Profile10], 7 [profile1], 8 IP=c.
  // Count is 9.
  lines.SetText("[Orvel Settings]\n#_profiles=2\n[Profile1]\nIP=a\n\n[Profile10]\nIP=b\n[profile1]\nIP=c\n");
  // Names match in any case and only as whole names, and the first of two equal sections (2, not
  // 7) is returned.
  EXPECT_EQ(2, platform::IniFile::FindSection(lines, "PROFILE1"));
  EXPECT_EQ(5, platform::IniFile::FindSection(lines, "Profile10"));
  EXPECT_EQ(-1, platform::IniFile::FindSection(lines, "Profile2"));
  EXPECT_EQ(5, platform::IniFile::SectionEnd(lines, 2));
  EXPECT_EQ(9, platform::IniFile::SectionEnd(lines, 7));
  EXPECT_EQ(3, platform::IniFile::FindKey(lines, 2, "ip"));
  // FindKey stops at the next header, so the IP under [Profile1] is not found from the general
  // section.
  EXPECT_EQ(-1, platform::IniFile::FindKey(lines, 0, "IP"));
}

// A CR or LF in the value, section or key makes the write throw the ordinary write error and
// leaves the file untouched, so no write can add its own header or key lines.
TEST_F(IniFileTest, AValueWithALineBreakIsNotWrittenAndCannotAddLines) {
  const std::string before = "[Orvel Settings]\r\n#_profiles=1\r\n[Profile1]\r\nprofile_name=Home - LAN\r\n";
  Put(before);
  platform::IniFile ini(path_);
  for (const std::string& value : {std::string("LAN\r\n[Orvel Settings]\r\n#_profiles=9"), std::string("a\nb"),
                                   std::string("a\rb")}) {
    try {
      ini.WriteString("Profile1", "profile_name", value);
      ADD_FAILURE() << "no error for a value with a line break";
    } catch (const platform::PlatformError& e) {
      EXPECT_EQ("Unable to write to " + path_, e.what());
    }
  }
  EXPECT_THROW(ini.WriteString("Profile1\n[x]", "IP", "1"), platform::PlatformError);
  EXPECT_THROW(ini.WriteString("Profile1", "IP\r\nDNS1", "1"), platform::PlatformError);
  EXPECT_EQ(before, Bytes());
}

// The three bytes that these tests treat as a byte order mark.
const char kBom[] = "\xEF\xBB\xBF";

TEST_F(IniFileTest, AByteOrderMarkIsReadPastAndKeptOnWriting) {
  Put(std::string(kBom) + "[Orvel Settings]\r\n#_profiles=1\r\n");
  platform::IniFile ini(path_);
  EXPECT_EQ(1, ini.ReadInteger(kGeneral, "#_profiles", 0));
  ini.WriteInteger(kGeneral, "#_profiles", 2);
  EXPECT_EQ(std::string(kBom) + "[Orvel Settings]\r\n#_profiles=2\r\n", Bytes());
  // Only at the very start is it a mark; a file without one gets none.
  Put("[A]\r\nk=\xEF\xBB\xBF\r\n");
  EXPECT_EQ("\xEF\xBB\xBF", ini.ReadString("A", "k", ""));
  ini.WriteString("A", "j", "1");
  EXPECT_EQ("[A]\r\nk=\xEF\xBB\xBF\r\nj=1\r\n", Bytes());
}

// Runs the same table over text in memory, where a null before becomes empty text. Both classes
// must lay down identical lines.
TEST(MemIniFile, WritesChangeLinesAsTheFileWritesDo) {
  for (const WriteCase& c : kWriteCases) {
    platform::MemIniFile file("x.ini");
    file.SetText(c.before != nullptr ? c.before : "");
    file.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(c.after, file.Text()) << c.what;
  }
}

// Many writes in one text, keys inserted above later sections and sections
// appended, read back between them: every write finds the lines where a
// write to the file would.
TEST_F(IniFileTest, ManyWritesInMemoryGiveTheFileThatWritesOneByOneGive) {
  // Starts with a mark, a [B] that holds only a blank line, and a repeated [b] further down.
  const std::string start = std::string(kBom) + "[A]\r\nx=1\r\n[B]\r\n\r\n[C]\r\ny=2\r\n[b]\r\nz=0\r\n";
  Put(start);
  platform::MemIniFile memory(path_);
  memory.SetText(start);
  platform::IniFile ini(path_);
  const char* const writes[][3] = {{"A", "k1", "1"}, {"C", "k2", "2"}, {"B", "k3", "3"}, {"D", "k4", "4"},
                                   {"A", "k5", "5"}, {"C", "y", "7"},  {"D", "k6", "6"}, {"b", "z", "8"},
                                   {"E", "k7", "7"}, {"A", "x", "9"}};
  for (const auto& w : writes) {
    ini.WriteString(w[0], w[1], w[2]);
    memory.WriteString(w[0], w[1], w[2]);
    EXPECT_EQ(Bytes(), memory.Text()) << w[0] << "." << w[1];
    // Every key is compared after each write, including keys not yet written, which both sides
    // must report as "-".
    for (const auto& r : writes) EXPECT_EQ(ini.ReadString(r[0], r[1], "-"), memory.ReadString(r[0], r[1], "-"));
  }
  EXPECT_TRUE(memory.SectionExists("e"));
  EXPECT_FALSE(memory.SectionExists("F"));
  EXPECT_TRUE(memory.ValueExists("B", "k3"));
  // The write to "b" went to the first [B], so the later [b] still holds z=0.
  EXPECT_NE(std::string::npos, memory.Text().find("[b]\r\nz=0\r\n")) << "the first of two equal sections counts";
}

TEST(MemIniFile, ALineBreakChangesNothing) {
  platform::MemIniFile file("C:\\x.ini");
  file.SetText("[A]\r\nk=1\r\n");
  try {
    file.WriteString("A", "k", "2\r\n[B]");
    ADD_FAILURE() << "no error for a value with a line break";
  } catch (const platform::PlatformError& e) {
    // The memory class reports a rejected line break with the same message, naming its own file
    // name.
    EXPECT_STREQ("Unable to write to C:\\x.ini", e.what());
  }
  EXPECT_EQ("[A]\r\nk=1\r\n", file.Text());
}

}  // namespace

namespace {

using test_support::Utf16File;
using test_support::Utf8File;

// Pairs a text form with a helper that encodes wide text into file bytes in that form.
struct MarkedForm {
  const char* name;
  platform::MemIniFile::Form form;
  std::string (*bytes)(const std::wstring&);
};
const MarkedForm kMarkedForms[] = {
    {"Unicode", platform::MemIniFile::Form::Utf16, Utf16File},
    {"UTF-8", platform::MemIniFile::Form::Utf8Mark, Utf8File},
};

// Notepad's "Unicode" and "UTF-8": read in their characters and written back
// in their form; a line no write changed keeps every character, one that the
// ANSI code page lacks included, and a changed one is written in the form.
TEST(MemIniFile, AMarkedFileKeepsItsFormAndEveryLineNoWriteChanged) {
  for (const MarkedForm& f : kMarkedForms) {
    SCOPED_TRACE(f.name);
    platform::MemIniFile file("x.ini");
    // The [B] line ends in a bare LF and the last line has no line break. Both come out CRLF.
    file.SetText(f.bytes(L"[A]\r\nname=Sie\x0107\r\nx=1\r\n; \x4E2D\x6587\r\n[B]\ny=2\r\nw=Caf\x00E9"));
    EXPECT_EQ(f.form, file.TextForm());
    EXPECT_EQ("", file.Fault());
    // A narrow read converts through the ANSI code page, where the missing character becomes '?'.
    // The wide read keeps it.
    EXPECT_EQ("Sie?", file.ReadString("A", "name", ""));
    EXPECT_EQ("Caf\xE9", file.ReadString("B", "w", ""));
    EXPECT_EQ(L"Sie\x0107", file.ReadWideString("A", "name", L"-"));
    EXPECT_EQ(L"-", file.ReadWideString("A", "missing", L"-"));
    // The same text that the narrow read returned counts as unchanged, so the original wide
    // character survives.
    file.WriteString("A", "name", "Sie?");  // the same text: the line stays as it was
    file.WriteString("A", "x", "2");
    file.WriteString("B", "z", "\xE9");
    // Lines gives direct access to the line list, and Text encodes it again in the file's form.
    file.Lines().Insert(0, "; new");
    EXPECT_EQ(f.bytes(L"; new\r\n[A]\r\nname=Sie\x0107\r\nx=2\r\n; \x4E2D\x6587\r\n[B]\r\ny=2\r\nw=Caf\x00E9\r\n"
                      L"z=\x00E9\r\n"),
              file.Text());
    // A different value replaces the line, now written in the file's form.
    file.WriteString("A", "name", "Siec");
    EXPECT_EQ(L"Siec", file.ReadWideString("A", "name", L""));
    file.Lines().Delete(0);
    EXPECT_EQ(f.bytes(L"[A]\r\nname=Siec\r\nx=2\r\n; \x4E2D\x6587\r\n[B]\r\ny=2\r\nw=Caf\x00E9\r\nz=\x00E9\r\n"),
              file.Text());
  }
}

// A line laid out by hand whose value a write leaves as it was keeps its
// layout and its characters; a changed value gets the writer's line.
TEST(MemIniFile, AWriteOfTheValueALineHoldsLeavesTheLineAsItStands) {
  // The key is padded and its case differs, and the value has blanks around it.
  const std::wstring laidOut = L"[A]\r\nProfile_Name = \x0141\x00F3" L"d\x017A - LAN \r\n  ip\t=10.0.0.1\r\n";
  for (const MarkedForm& f : kMarkedForms) {
    SCOPED_TRACE(f.name);
    platform::MemIniFile file("x.ini");
    file.SetText(f.bytes(laidOut));
    EXPECT_EQ(L"\x0141\x00F3" L"d\x017A - LAN", file.ReadWideString("A", "profile_name", L""));
    // This equals the narrow read of the value, so nothing is rewritten. The key also matches IP
    // in any case.
    file.WriteString("A", "profile_name", "?\xF3" "d? - LAN");
    file.WriteString("A", "IP", "10.0.0.1");
    EXPECT_EQ(f.bytes(laidOut), file.Text());
    file.WriteString("A", "IP", "10.0.0.2");
    EXPECT_EQ(f.bytes(L"[A]\r\nProfile_Name = \x0141\x00F3" L"d\x017A - LAN \r\nIP=10.0.0.2\r\n"), file.Text());
  }
  platform::MemIniFile ansi("x.ini");
  ansi.SetText("[A]\r\n  k \t=  old  \r\n");
  // Plain ANSI text follows the same rule: a matching value leaves the padded line alone.
  ansi.WriteString("a", "K", "old");
  EXPECT_EQ("[A]\r\n  k \t=  old  \r\n", ansi.Text());
}

// Each case should set a non-empty Fault, and WriteString then throws rather than rewriting text
// it could not decode.
TEST(MemIniFile, BytesThatAreNoTextAreNotWrittenOver) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"NUL bytes", std::string("[A]\0\r\nk=1\r\n", 11)},
      {"UTF-16 without its mark", std::string("[\0A\0]\0", 6)},
      {"half a character", "\xFF\xFE[\0A"},
      {"a NUL character", std::string("\xFF\xFE[\0\0\0", 6)},
      {"an ANSI byte after the UTF-8 mark", "\xEF\xBB\xBF[A]\r\nk=Caf\xE9\r\n"},
      {"a UTF-8 character cut short", "\xEF\xBB\xBF[A]\r\nk=\xC3"},
      {"an overlong UTF-8 form", "\xEF\xBB\xBF[A]\r\nk=\xC0\xAF"},
      {"a surrogate in UTF-8", "\xEF\xBB\xBF[A]\r\nk=\xED\xA0\x80"},
  };
  for (const auto& c : cases) {
    platform::MemIniFile file("x.ini");
    file.SetText(c.bytes);
    EXPECT_NE("", file.Fault()) << c.name;
    EXPECT_THROW(file.WriteString("A", "k", "2"), platform::PlatformError) << c.name;
  }
}

// HoldsNothing is true for text that is empty, only a mark, or only blank lines. DuplicateSection
// returns the later repeated name, trimmed as written ("a"), or "" when there is none. "[A]"
// inside a value is not a header.
TEST(MemIniFile, TellsAnEmptyFileAndASectionThatStandsTwice) {
  const struct {
    std::string bytes;
    bool nothing;
    const char* twice;
  } cases[] = {
      {"", true, ""},           {"\xEF\xBB\xBF", true, ""},        {"\xFF\xFE", true, ""},
      {" \r\n\t\r\n", true, ""}, {"[A]\r\n", false, ""},            {"[A]\r\n[B]\r\n[ a ]\r\n", false, "a"},
      {"[A]\r\nk=[A]\r\n", false, ""},
  };
  for (const auto& c : cases) {
    platform::MemIniFile file;
    file.SetText(c.bytes);
    EXPECT_EQ(c.nothing, file.HoldsNothing()) << c.bytes;
    EXPECT_EQ(c.twice, file.DuplicateSection()) << c.bytes;
  }
}

}  // namespace

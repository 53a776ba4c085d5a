/*
 * Tests the Firefox proxy helpers: finding the user folder from a temp path, building the
 * profiles.ini and prefs.js paths, rewriting the proxy preference lines in a string list, and the
 * file round trip through SetFirefoxProxyInFile. The rewrite cases compare whole input and output
 * line lists, one layout per case. Refusal cases check the failure reason and that nothing
 * changed. A fixture gives each file test its own path and deletes it afterwards.
 */
#include "manager/FirefoxProxy.h"

#include "platform/FileUtils.h"
#include "platform/PlatformError.h"
#include "platform/ShellServices.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using test_support::LinesOf;
using test_support::ListOf;
using Lines = test_support::Lines;

// Lines as Firefox writes them, and as we write them for 10.0.0.8:3128.
const std::string kOldHost = R"(user_pref("network.proxy.http", "192.168.0.1");)";
const std::string kOldPort = R"(user_pref("network.proxy.http_port", 80);)";
const std::string kOldShare = R"(user_pref("network.proxy.share_proxy_settings", false);)";
const std::string kOldType = R"(user_pref("network.proxy.type", 0);)";
const std::string kHost = R"(user_pref("network.proxy.http", "10.0.0.8");)";
const std::string kPort = R"(user_pref("network.proxy.http_port", 3128);)";
const std::string kShare = R"(user_pref("network.proxy.share_proxy_settings", true);)";
const std::string kType = R"(user_pref("network.proxy.type", 1);)";
// kA and kB are unrelated preferences that only mark positions; kB shares the "network.proxy."
// prefix but is never rewritten.
const std::string kA = R"(user_pref("browser.startup.homepage", "about:blank");)";
const std::string kB = R"(user_pref("network.proxy.backup.ssl", "");)";
// Other proxy preferences that must stay where they stand among the rewritten lines.
const std::string kNoProxies = R"(user_pref("network.proxy.no_proxies_on", "localhost, 127.0.0.1");)";
const std::string kSsl = R"(user_pref("network.proxy.ssl", "10.9.9.9");)";

// A folder is found only where the temp path contains "LOCALS~1\Temp" in exactly that case, and it
// is cut at the first occurrence. For example, "D:\a\LOCALS~1\Temp\b\LOCALS~1\Temp" gives "D:\a\".
// Long names, the AppData layout, lowercase and empty input all give "".
TEST(FirefoxProxyTest, UserFolderFromTemp) {
  const struct {
    const char* temp;
    const char* folder;
  } cases[] = {
      {"C:\\DOCUME~1\\user\\LOCALS~1\\Temp", "C:\\DOCUME~1\\user\\"},
      {"C:\\DOCUME~1\\user\\LOCALS~1\\Temp\\2", "C:\\DOCUME~1\\user\\"},
      {"D:\\a\\LOCALS~1\\Temp\\b\\LOCALS~1\\Temp", "D:\\a\\"},
      {"C:\\Documents and Settings\\user\\Local Settings\\Temp", ""},
      {"C:\\Users\\user\\AppData\\Local\\Temp", ""},
      {"C:\\DOCUME~1\\user\\locals~1\\temp", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.folder, orvel::GetUserProfileDir(c.temp)) << c.temp;
}

// Only the first forward slash of the profile path becomes a backslash: "Profiles/a/b" yields
// "Profiles\a/b". An empty path leaves a doubled backslash, and an empty user folder gives a
// relative path.
TEST(FirefoxProxyTest, PrefsPathFromTheFirstProfile) {
  const std::string u = "C:\\DOCUME~1\\user\\";
  const std::string firefox = "Application Data\\Mozilla\\Firefox\\";
  EXPECT_EQ(u + firefox + "profiles.ini", orvel::FirefoxProfilesIniPath(u));
  EXPECT_EQ(firefox + "profiles.ini", orvel::FirefoxProfilesIniPath(""));
  const struct {
    std::string userDir, path, prefs;
  } cases[] = {
      {u, "Profiles/x1y2z3.default", u + firefox + "Profiles\\x1y2z3.default\\prefs.js"},
      {u, "Profiles/a/b", u + firefox + "Profiles\\a/b\\prefs.js"},
      {u, "x1y2z3.default", u + firefox + "x1y2z3.default\\prefs.js"},
      {u, "", u + firefox + "\\prefs.js"},
      {"", "Profiles/x.default", firefox + "Profiles\\x.default\\prefs.js"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.prefs, orvel::FirefoxPrefsPath(c.userDir, c.path)) << c.path;
}

// In the case "the scan stops at the type line", the leading type line is rewritten in place,
// while the host, port and share lines after it stay old and new ones are appended. The last line
// is never examined, even after insertions push it down, so a host or type line there gets a fresh
// copy appended.
TEST(FirefoxProxyTest, RewritesTheProxyLines) {
  const struct {
    const char* name;
    Lines in, out;
  } cases[] = {
      // The layout Firefox and we agree on: rewritten in place.
      {"host, port, share, then type", {kA, kOldHost, kOldPort, kOldShare, kB, kOldType, kA},
       {kA, kHost, kPort, kShare, kB, kType, kA}},
      {"no proxy lines", {kA, kB}, {kA, kB, kHost, kPort, kShare, kType}},
      {"host second to last, port last", {kA, kOldHost, kOldPort}, {kA, kHost, kPort, kShare, kType}},
      {"in the model's layout the lines after the host are the ones set",
       {kOldShare, kOldPort, kOldHost, kOldPort, kOldShare, kOldType, kB},
       {kOldShare, kOldPort, kHost, kPort, kShare, kType, kB}},
      {"share appended after a port line last, another share above", {kOldShare, kOldHost, kOldPort},
       {kOldShare, kHost, kPort, kShare, kType}},
      {"host line last is never examined", {kA, kOldHost}, {kA, kOldHost, kHost, kPort, kShare, kType}},
      {"type line last is never examined", {kA, kOldType}, {kA, kOldType, kHost, kPort, kShare, kType}},
      {"empty file", {}, {kHost, kPort, kShare, kType}},
      {"one line", {kOldHost}, {kOldHost, kHost, kPort, kShare, kType}},
      {"the scan stops at the type line", {kOldType, kOldHost, kOldPort, kOldShare, kA},
       {kType, kOldHost, kOldPort, kOldShare, kA, kHost, kPort, kShare}},
      {"type line before the proxy lines", {kA, kOldType, kB}, {kA, kType, kB, kHost, kPort, kShare}},
      {"a port line is no host line", {kA, kOldPort, kOldShare, kB},
       {kA, kOldPort, kOldShare, kB, kHost, kPort, kShare, kType}},
      {"type line without quotes", {kA, "// network.proxy.type", kB}, {kA, kType, kB, kHost, kPort, kShare}},
      // Other preferences after the host line stay: port and share lines are
      // set where they stand or go in right after the host line.
      {"no_proxies_on between port and share", {kOldHost, kOldPort, kNoProxies, kOldShare, kSsl, kOldType, kA},
       {kHost, kPort, kNoProxies, kShare, kSsl, kType, kA}},
      {"neither port nor share", {kOldHost, kNoProxies, kSsl, kOldType, kA},
       {kHost, kPort, kShare, kNoProxies, kSsl, kType, kA}},
      {"port above the host line, no share", {kOldPort, kA, kOldHost, kB, kOldType, kA},
       {kPort, kA, kHost, kShare, kB, kType, kA}},
      {"share and port swapped", {kOldHost, kOldShare, kOldPort, kOldType, kA}, {kHost, kShare, kPort, kType, kA}},
      {"port next, no share", {kOldHost, kOldPort, kNoProxies, kA}, {kHost, kPort, kShare, kNoProxies, kA, kType}},
      {"share above, port missing", {kOldShare, kOldHost, kSsl, kOldType, kA},
       {kShare, kHost, kPort, kSsl, kType, kA}},
      {"host second to last, another preference last", {kA, kOldHost, kSsl},
       {kA, kHost, kPort, kShare, kSsl, kType}},
      {"the last line stays unexamined after insertions", {kOldHost, kSsl, kOldType},
       {kHost, kPort, kShare, kSsl, kOldType, kType}},
  };
  for (const auto& c : cases) {
    platform::StringList lines = ListOf(c.in);
    // The fixed address, port and type 1 are the values that kHost, kPort and kType encode.
    const orvel::FirefoxProxyResult result = orvel::RewriteFirefoxProxyLines(lines, "10.0.0.8", "3128", 1);
    EXPECT_TRUE(result.ok) << c.name << ": " << result.reason;
    EXPECT_EQ(c.out, LinesOf(lines)) << c.name;
  }
}

// The host goes in quoted and the port and type unquoted, exactly as passed; an empty host and
// port 65535 are both accepted.
TEST(FirefoxProxyTest, ValuesGoInAsGiven) {
  platform::StringList lines;
  ASSERT_TRUE(orvel::RewriteFirefoxProxyLines(lines, "", "65535", 4).ok);
  EXPECT_EQ((Lines{R"(user_pref("network.proxy.http", "");)", R"(user_pref("network.proxy.http_port", 65535);)", kShare,
                   R"(user_pref("network.proxy.type", 4);)"}),
            LinesOf(lines));
  platform::StringList named;
  ASSERT_TRUE(orvel::RewriteFirefoxProxyLines(named, "proxy.example", "1", 1).ok);
  EXPECT_EQ(R"(user_pref("network.proxy.http", "proxy.example");)", named[0]);
  EXPECT_EQ(R"(user_pref("network.proxy.http_port", 1);)", named[1]);
}

// The address is refused if it contains a quote, a backslash, a newline, 0x01 or 0x7F. The port
// must be plain decimal from 1 to 65535 with no leading zero, sign, space or exponent. Each reason
// must name the field that failed.
TEST(FirefoxProxyTest, RefusesValuesThatWouldBreakTheFile) {
  const struct {
    const char* address;
    const char* port;
    const char* says;
  } cases[] = {
      {"10.0.0.8\"", "3128", "address"},     {"10.0.0.8\\", "3128", "address"}, {"10.0.0.8\n", "3128", "address"},
      {"10.0.0.8\x01", "3128", "address"},   {"10.0.0.8\x7F", "3128", "address"}, {"10.0.0.8", "", "port"},
      {"10.0.0.8", "0", "port"},             {"10.0.0.8", "65536", "port"},    {"10.0.0.8", "99999", "port"},
      {"10.0.0.8", "080", "port"},           {"10.0.0.8", "-1", "port"},       {"10.0.0.8", "+80", "port"},
      {"10.0.0.8", "80 ", "port"},           {"10.0.0.8", "1e3", "port"},      {"10.0.0.8", "123456", "port"},
      {"10.0.0.8", "80);user_pref(", "port"},
  };
  const Lines before{kA, kOldHost, kOldPort, kOldShare, kOldType, kB};
  for (const auto& c : cases) {
    platform::StringList lines = ListOf(before);
    const orvel::FirefoxProxyResult result = orvel::RewriteFirefoxProxyLines(lines, c.address, c.port, 1);
    EXPECT_FALSE(result.ok) << c.address << " " << c.port;
    EXPECT_NE(std::string::npos, result.reason.find(c.says)) << result.reason;
    // A refused rewrite leaves the list exactly as it was.
    EXPECT_EQ(before, LinesOf(lines)) << c.address << " " << c.port;
  }
}

class FirefoxPrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A path per test, so tests never share a prefs file.
    path_ = test_support::PathForThisTest("zalt-prefs-", ".js");
  }
  void TearDown() override { DeleteFileA(path_.c_str()); }
  void Put(const std::string& bytes) const { test_support::PutFile(path_, bytes); }
  std::string Bytes() const { return test_support::FileBytes(path_); }

  std::string path_;
};

TEST_F(FirefoxPrefsFileTest, LineFeedsAloneComeBackAsCrLf) {
  Put(kA + "\n" + kOldHost + "\n" + kOldPort + "\n" + kOldShare + "\n" + kOldType + "\n" + kB);
  ASSERT_TRUE(orvel::SetFirefoxProxyInFile(path_, "10.0.0.8", "3128", 1).ok);
  // Input with line feeds only comes back with CR LF, and a CR LF is added after the last line
  // even though the input had none.
  EXPECT_EQ(kA + "\r\n" + kHost + "\r\n" + kPort + "\r\n" + kShare + "\r\n" + kType + "\r\n" + kB + "\r\n", Bytes());
}

TEST_F(FirefoxPrefsFileTest, RefusedValuesLeaveTheFileUntouched) {
  const std::string lfOnly = kA + "\n" + kOldHost + "\n" + kOldPort + "\n";
  Put(lfOnly);
  // 70000 is above 65535, so the call must fail and the line-feed-only bytes must stay as they
  // were.
  const orvel::FirefoxProxyResult result = orvel::SetFirefoxProxyInFile(path_, "10.0.0.8", "70000", 1);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(lfOnly, Bytes());
}

// The activation's path: what stood before comes back for a roll-back, and a
// file that cannot be read is never written, empty or otherwise.
TEST_F(FirefoxPrefsFileTest, TheWriterKeepsWhatStoodBeforeAndWritesNoFileItCouldNotRead) {
  const std::string old = kA + "\r\n" + kOldType + "\r\n" + kB + "\r\n";
  Put(old);
  std::string before;
  // This overload returns the file's previous bytes in `before`. Here the type line is rewritten
  // in place and host, port and share are appended after kB.
  orvel::SetFirefoxProxyInFile(path_, "10.0.0.8", "3128", 1, before);
  EXPECT_EQ(old, before);
  EXPECT_EQ(kA + "\r\n" + kType + "\r\n" + kB + "\r\n" + kHost + "\r\n" + kPort + "\r\n" + kShare + "\r\n", Bytes());
  ::DeleteFileA(path_.c_str());
  // With the file gone, the call throws PlatformError and creates no file.
  EXPECT_THROW(orvel::SetFirefoxProxyInFile(path_, "10.0.0.8", "3128", 1, before), platform::PlatformError);
  EXPECT_FALSE(platform::FileExists(path_));
}

}  // namespace

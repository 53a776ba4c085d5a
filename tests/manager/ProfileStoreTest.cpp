/*
 * Exercises ProfileStore directly on a file of its own per test: each test builds a store on
 * path_, loads it, then saves, reads or marks profiles and compares the returned listing or the
 * exact file bytes. SetUp picks a path named for the test and TearDown deletes the file, so no
 * test sees another's output. Profile fills every field, and MarkActive replays the lock, compose
 * and commit steps of an activation.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "manager/ProfileStore.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {
namespace {

class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = test_support::PathForThisTest("zalt-store-", ".ini"); }
  void TearDown() override { ::DeleteFileA(path_.c_str()); }
  void Put(const std::string& bytes) const { test_support::PutFile(path_, bytes); }
  std::string Bytes() const { return test_support::FileBytes(path_); }

  static orvel::StoredProfile Profile(const std::string& name, const std::string& ip) {
    orvel::StoredProfile p;
    p.name = name;
    p.ip = ip;
    p.sm = "255.255.255.0";
    p.gw = "10.0.0.1";
    p.dns1 = "10.0.0.2";
    p.dns2 = "0.0.0.0";
    p.proxyIp = "0.0.0.0";
    p.useIp = "user";
    p.useDns = "dhcp";
    p.killBrowsers = true;
    p.applied = 1;  // a save always writes 0
    return p;
  }

  // What an activation does to the file: the marks composed, then written.
  static std::string MarkActive(orvel::ProfileStore& store, int number) {
    // The lock is held across both ComposeMarks and CommitMarks, so the marks composed are the
    // ones committed; a non-empty string from ComposeMarks is a refusal and nothing is written.
    const platform::FileLock lock(store.Path());
    platform::MemIniFile next;
    const std::string refusal = store.ComposeMarks(lock, number, true, next);
    return refusal.empty() ? store.CommitMarks(lock, std::move(next)) : refusal;
  }

  std::string path_;
};

TEST_F(ProfileStoreTest, TwoSavesAndAnActivationGiveTheThirtyOneLines) {
  orvel::ProfileStore store(path_);
  EXPECT_TRUE(store.Load().profiles.empty());
  EXPECT_EQ("", store.Problem());
  EXPECT_EQ("", store.Save(1, 1, Profile("Home - LAN", "10.0.0.5"), true));
  EXPECT_EQ("", store.Save(2, 2, Profile("Work - LAN", "10.0.0.6"), true));
  EXPECT_EQ("", MarkActive(store, 1));
  // Both sections share every line after IP; only profile_applied differs, 1 for profile 1 as
  // marked by MarkActive and 0 for profile 2, since the save wrote 0.
  const std::string section =
      "\r\nSM=255.255.255.0\r\nGW=10.0.0.1\r\nDNS1=10.0.0.2\r\nDNS2=0.0.0.0\r\nproxy_IP=0.0.0.0\r\nproxy_port=\r\n"
      "use_ip=user\r\nuse_dns=dhcp\r\nuse_proxy=0\r\nkill_browsers=1\r\nprofile_applied=";
  EXPECT_EQ(
      "[Orvel Settings]\r\n#_profiles=2\r\nlast_pai=1\r\n"
      "[Profile1]\r\nprofile_name=Home - LAN\r\nIP=10.0.0.5" +
          section +
          "1\r\n"
          "[Profile2]\r\nprofile_name=Work - LAN\r\nIP=10.0.0.6" +
          section + "0\r\n",
      Bytes());
  EXPECT_EQ("Work - LAN", store.Read(2).name);

  // Another activation clears the previous mark in place.
  EXPECT_EQ("", MarkActive(store, 2));
  // find equal to rfind leaves a single profile_applied=1, which the next check places after
  // [Profile2], and clearing the old mark adds no section numbered 0.
  EXPECT_EQ(Bytes().find("profile_applied=1"), Bytes().rfind("profile_applied=1"));
  EXPECT_GT(Bytes().find("profile_applied=1"), Bytes().find("[Profile2]"));
  EXPECT_EQ(std::string::npos, Bytes().find("[Profile0]"));
}

TEST_F(ProfileStoreTest, ASaveStaysInsideTheListedProfiles) {
  const std::string two = SettingsWithProfiles(2);
  const struct {
    int number, count;
    bool isNew;
  } cases[] = {{0, 2, false}, {3, 2, false}, {-1, 2, false}, {5, 3, true}, {3, 3, false}};
  for (const auto& c : cases) {
    Put(two);
    orvel::ProfileStore store(path_);
    store.Load();
    EXPECT_NE("", store.Save(c.number, c.count, Profile("X - LAN", "1.2.3.4"), c.isNew)) << c.number;
    EXPECT_EQ(two, Bytes()) << c.number;
  }
}

TEST_F(ProfileStoreTest, ReadGivesTheFileAsLoadedAndDefaultsWhatIsMissing) {
  Put(GeneralText(1) + "[Profile1]\r\nprofile_name=Hand - LAN\r\nuse_proxy=7\r\nprofile_applied=2\r\n");
  orvel::ProfileStore store(path_);
  store.Load();
  // The file changes after Load, yet Read(1) returns the loaded Hand profile, so Read answers from
  // the loaded text, not from disk; use_proxy=7 reads as true and profile_applied=2 stays 2.
  Put(SettingsWithProfiles(1));
  const orvel::StoredProfile p = store.Read(1);
  EXPECT_EQ("Hand - LAN", p.name);
  EXPECT_EQ("", p.ip);
  EXPECT_EQ("", p.useIp);
  EXPECT_TRUE(p.useProxy);
  EXPECT_FALSE(p.killBrowsers);
  EXPECT_EQ(2, p.applied);
  std::string namePart;
  EXPECT_EQ("LAN", p.Settings(namePart).connection);
  EXPECT_EQ("Hand", namePart);
}

TEST_F(ProfileStoreTest, ManySectionsLoadInOnePass) {
  const int count = 2000;
  Put(SettingsWithProfiles(count, 7));
  orvel::ProfileStore store(path_);
  const auto start = std::chrono::steady_clock::now();
  const orvel::ProfileListing listing = store.Load();
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(static_cast<size_t>(count), listing.profiles.size());
  EXPECT_EQ("Place2000 - LAN", listing.profiles.back().name);
  // The file marks profile 7 and the listing is zero-based, so index 6 is the active one.
  EXPECT_TRUE(listing.profiles[6].active);
  EXPECT_EQ(7, listing.lastApplied);
  EXPECT_EQ("", store.Problem());
  EXPECT_LT(took, std::chrono::seconds(5));
}

}  // namespace
}  // namespace orvel_test

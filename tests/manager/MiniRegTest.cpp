/*
 * Tests the registry helpers LastCharPos, ReadRegMultiString and ReadRegValue against values
 * written under a key unique to the process and test, below HKEY_LOCAL_MACHINE. The helpers take
 * one path: the key and the value name joined by a backslash, split at the last one. The
 * multi-string reader returns the data without the list's final zero. Both readers report false
 * for a wrong type, a missing key or value, or a path without a backslash. ReadRegValue then
 * leaves its outputs untouched, while ReadRegMultiString empties its text.
 */
#include "manager/MiniReg.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

using test_support::DeleteKeyTree;

// Copies a string's bytes, zeros included, for comparison with ReadRegValue's output.
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The interface key layout the network display reads, below a key of our own
// under HKEY_LOCAL_MACHINE.
class MiniRegTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests from sharing values. Any
    // tree left from an earlier run is deleted first.
    base_ = "Software\\ZaltTests\\minireg-" + std::to_string(GetCurrentProcessId()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    interface_ = base_ + "\\Interfaces\\{6B4E1A0C-77F2-4C55-9E0A-3D2B8C1F0A11}";
    DeleteKeyTree(HKEY_LOCAL_MACHINE, base_);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, base_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &baseKey_, nullptr));
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, interface_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    // The values cover well-formed lists, empty data, a lone zero, a list missing its final zero,
    // REG_SZ and DWORD values of the wrong type, and the default value with an empty name.
    const struct {
      const char* name;
      DWORD type;
      std::string bytes;
    } values[] = {
        {"IPAddress", REG_MULTI_SZ, std::string("0.0.0.0\0\0", 9)},
        {"DefaultGateway", REG_MULTI_SZ, std::string("10.0.0.1\0" "10.0.0.2\0\0", 19)},
        {"Empty", REG_MULTI_SZ, ""},
        {"OneByte", REG_MULTI_SZ, std::string("\0", 1)},
        {"Unended", REG_MULTI_SZ, std::string("a\0bc\0", 5)},
        {"NameServer", REG_SZ, std::string("10.0.0.1,10.0.0.2\0", 18)},
        {"Flags", REG_DWORD, std::string("\x07\0\0\0", 4)},
        {"", REG_MULTI_SZ, std::string("default\0\0", 9)},
    };
    for (const auto& v : values)
      ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, v.name, 0, v.type, reinterpret_cast<const BYTE*>(v.bytes.data()),
                                              static_cast<DWORD>(v.bytes.size())));
    RegCloseKey(key);
    // The literal adds its own zero after "top\0", so these 5 bytes form a complete list.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(baseKey_, "AtRoot", 0, REG_MULTI_SZ,
                                            reinterpret_cast<const BYTE*>("top\0"), 5));
  }
  void TearDown() override {
    RegCloseKey(baseKey_);
    DeleteKeyTree(HKEY_LOCAL_MACHINE, base_);
    HKEY gone = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, base_.c_str(), 0, KEY_READ, &gone));
    // RegDeleteKeyA fails on a key that still has subkeys, so the shared parent goes only with the
    // last test's key.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\ZaltTests");  // only once no other test's key is left in it
  }

  std::string base_;
  std::string interface_;
  HKEY baseKey_ = nullptr;
};

// Positions count from 1, and 0 means absent. The search is case-sensitive, and bytes above 0x7F
// and embedded zeros count like any other character.
TEST(LastCharPos, FindsTheLastOccurrenceCountedFromOne) {
  const struct {
    char ch;
    std::string text;
    int expected;
  } cases[] = {
      {'\\', "a\\b\\c", 4},     {'\\', "abc", 0},       {'\\', "", 0},       {'\\', "\\", 1},
      {'\\', "key\\", 4},       {'\\', "\\value", 1},   {'a', "A", 0},       {'A', "aAa", 2},
      {'\xe9', "a\xe9z\xe9", 4}, {'\0', std::string("a\0b", 3), 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, manager::LastCharPos(c.ch, c.text)) << ::testing::PrintToString(c.text);
}

TEST_F(MiniRegTest, ReadsMultiStringsWithTheirZeroCharacters) {
  const struct {
    std::string valueName;
    std::string expected;
  } cases[] = {
      {"IPAddress", std::string("0.0.0.0\0", 8)},
      {"DefaultGateway", std::string("10.0.0.1\0" "10.0.0.2\0", 18)},
      {"Empty", ""},
      {"OneByte", ""},
      {"Unended", std::string("a\0bc", 4)},
      {"", std::string("default\0", 8)},
  };
  for (const auto& c : cases) {
    std::string value = "stale";
    EXPECT_TRUE(manager::ReadRegMultiString(HKEY_LOCAL_MACHINE, interface_ + "\\" + c.valueName, value))
        << c.valueName;
    EXPECT_EQ(c.expected, value) << c.valueName;
  }
}

// In "\\AtRoot" the key part before the backslash is empty, so the given key itself is read.
// IPAddress exists only in a subkey, so reading it at the root fails.
TEST_F(MiniRegTest, AnEmptyKeyPathReadsTheRootKeyItself) {
  std::string value;
  EXPECT_TRUE(manager::ReadRegMultiString(baseKey_, "\\AtRoot", value));
  EXPECT_EQ(std::string("top\0", 4), value);
  EXPECT_FALSE(manager::ReadRegMultiString(baseKey_, "\\IPAddress", value));
}

// Each failure also clears the output text to "".
TEST_F(MiniRegTest, EveryFailureGivesFalseAndAnEmptyText) {
  const std::string paths[] = {
      interface_ + "\\NameServer",        // REG_SZ
      interface_ + "\\Flags",             // REG_DWORD
      interface_ + "\\Missing",           // no such value
      interface_ + "X\\IPAddress",        // no such key
      base_ + "\\IPAddress",              // the value is one level further down
      "IPAddress",                        // no backslash: no key at all
      "",
  };
  for (const std::string& path : paths) {
    std::string value = "stale";
    EXPECT_FALSE(manager::ReadRegMultiString(HKEY_LOCAL_MACHINE, path, value)) << path;
    EXPECT_EQ("", value) << path;
  }
}

// The raw bytes come back with their terminators, and size gets the byte count, whenever the
// requested type matches the stored one.
TEST_F(MiniRegTest, ReadRegValueHandsOverExactlyTheValuesBytes) {
  const struct {
    std::string valueName;
    DWORD type;
    std::string bytes;
  } cases[] = {
      {"NameServer", REG_SZ, std::string("10.0.0.1,10.0.0.2\0", 18)},
      {"IPAddress", REG_MULTI_SZ, std::string("0.0.0.0\0\0", 9)},
      {"Flags", REG_DWORD, std::string("\x07\0\0\0", 4)},
      {"Empty", REG_MULTI_SZ, ""},
      {"", REG_MULTI_SZ, std::string("default\0\0", 9)},
  };
  for (const auto& c : cases) {
    Bytes data = BytesOf("stale");
    DWORD size = 12345;
    EXPECT_TRUE(manager::ReadRegValue(HKEY_LOCAL_MACHINE, interface_ + "\\" + c.valueName, c.type, data, size))
        << c.valueName;
    EXPECT_EQ(BytesOf(c.bytes), data) << c.valueName;
    EXPECT_EQ(c.bytes.size(), size) << c.valueName;
  }
}

// A trailing backslash names the default value, which is REG_MULTI_SZ, so asking for REG_SZ fails
// like the other mismatches. Neither data nor size changes on any failure.
TEST_F(MiniRegTest, AFailedReadLeavesDataAndSizeUntouched) {
  const struct {
    std::string path;
    DWORD type;
  } cases[] = {
      {interface_ + "\\NameServer", REG_MULTI_SZ}, {interface_ + "\\IPAddress", REG_SZ},
      {interface_ + "\\Missing", REG_MULTI_SZ},    {interface_ + "\\", REG_SZ},
      {base_ + "\\Nope\\IPAddress", REG_MULTI_SZ}, {"NoBackslash", REG_MULTI_SZ},
  };
  for (const auto& c : cases) {
    Bytes data = BytesOf("caller's");
    DWORD size = 8;
    EXPECT_FALSE(manager::ReadRegValue(HKEY_LOCAL_MACHINE, c.path, c.type, data, size)) << c.path;
    EXPECT_EQ(BytesOf("caller's"), data) << c.path;
    EXPECT_EQ(8u, size) << c.path;
  }
}

}  // namespace

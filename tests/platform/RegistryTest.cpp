/*
 * Tests the registry wrapper on real keys. The fixture makes a fresh key per test, named from the
 * process id and test name, and keeps key_ open on it through the raw API, so values can be set
 * and read back byte for byte beside the wrapper. Each test opens a Registry on that key by a path
 * starting with a backslash, then checks how it opens, closes and hands over keys, lists subkeys,
 * and reads, writes, saves and restores values, including its exception messages and error codes.
 */
#include "platform/Registry.h"

#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::DeleteKeyTree;

bool KeyExists(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  // Opens read-only just to test presence and closes at once, so the check leaves no handle open.
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// A handle that RegCloseKey has closed no longer answers queries.
bool IsOpenKey(HKEY key) {
  // All out-parameters are null; only the return code tells whether the handle still answers.
  return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr) == ERROR_SUCCESS;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests on distinct keys; a key
    // left by an earlier run is deleted before creating.
    path_ = "Software\\ZaltTests\\registry-" + std::to_string(GetCurrentProcessId()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    DeleteKeyTree(HKEY_CURRENT_USER, path_);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key_, nullptr));
  }
  void TearDown() override {
    // key_ is closed before its tree is deleted; both hives are cleaned because one test creates
    // its key under the local machine.
    RegCloseKey(key_);
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      DeleteKeyTree(root, path_);
      EXPECT_FALSE(KeyExists(root, path_));
      RegDeleteKeyA(root, "Software\\ZaltTests");  // only once no other test's key is left in it
    }
  }
  // Stores the bytes exactly as given, with no terminator added, so tests can store unterminated
  // or empty data.
  void SetValue(const char* name, DWORD type, const std::string& bytes) const {
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size())));
  }
  void CreateSubKey(const std::string& name) const {
    HKEY sub = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(key_, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr));
    RegCloseKey(sub);
  }
  std::pair<DWORD, std::string> RawValue(const char* name) const {
    DWORD type = 0;
    // A value over 64 bytes would not fit; every value read through RawValue is at most 14 bytes.
    char data[64];
    DWORD size = sizeof data;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size));
    // size is the stored byte count, so terminators and embedded zeros stay in the string.
    return {type, std::string(data, size)};
  }
  platform::Registry OpenedOnTestKey(REGSAM access = KEY_ALL_ACCESS) const {
    platform::Registry registry(access);
    // The leading backslash starts the path at the root key; returning by value relies on the
    // wrapper being movable.
    EXPECT_TRUE(registry.OpenKey("\\" + path_, false));
    return registry;
  }

  std::string path_;
  HKEY key_ = nullptr;
};

// A default Registry uses the current user hive with full access; access given to the constructor
// is kept as passed.
TEST(Registry, StartsAtTheCurrentUserWithNoKeyOpen) {
  platform::Registry registry;
  EXPECT_EQ(HKEY_CURRENT_USER, registry.RootKey());
  EXPECT_EQ(static_cast<REGSAM>(KEY_ALL_ACCESS), registry.Access());
  EXPECT_EQ(nullptr, registry.CurrentKey());
  EXPECT_EQ(static_cast<REGSAM>(KEY_READ), platform::Registry(KEY_READ).Access());
}

TEST_F(RegistryTest, OpenKeyWithoutCanCreateNeverCreates) {
  platform::Registry registry;
  EXPECT_FALSE(registry.OpenKey(path_ + "\\Missing", false));
  EXPECT_EQ(nullptr, registry.CurrentKey());
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path_ + "\\Missing"));
  ASSERT_TRUE(registry.OpenKey(path_, false));
  // "Missing" is relative to path_ here; the failed open keeps path_ as the current key.
  EXPECT_FALSE(registry.OpenKey("Missing", false));
  EXPECT_TRUE(IsOpenKey(registry.CurrentKey())) << "a failed open must leave the current key open";
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path_ + "\\Missing"));
}

TEST_F(RegistryTest, PathsStartAtTheCurrentKeyOrWithABackslashAtTheRoot) {
  platform::Registry registry;
  ASSERT_TRUE(registry.OpenKey(path_, false));
  // Without a leading backslash the path joins the current key, and true creates every missing
  // level.
  ASSERT_TRUE(registry.OpenKey("Child\\Grandchild", true));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path_ + "\\Child\\Grandchild"));
  ASSERT_TRUE(registry.OpenKey("Deeper", true));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path_ + "\\Child\\Grandchild\\Deeper"));
  // A leading backslash restarts at the root, so Sibling sits beside Child and nothing named after
  // path_ appears under Deeper.
  ASSERT_TRUE(registry.OpenKey("\\" + path_ + "\\Sibling", true));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path_ + "\\Sibling"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path_ + "\\Child\\Grandchild\\Deeper\\" + path_));
  // The value lands in Sibling, the current key, and reopening Sibling finds it.
  registry.WriteString("here", "x");
  EXPECT_TRUE(registry.OpenKey("\\" + path_ + "\\Sibling", false));
  EXPECT_TRUE(registry.ValueExists("here"));
}

TEST_F(RegistryTest, EveryKeyItOpenedIsClosed) {
  platform::Registry registry;
  ASSERT_TRUE(registry.OpenKey(path_, false));
  // Handles are copied out so they can be probed after the wrapper lets them go.
  HKEY first = registry.CurrentKey();
  ASSERT_TRUE(registry.OpenKey("A", true));
  EXPECT_FALSE(IsOpenKey(first)) << "the next open closes the key before";
  HKEY second = registry.CurrentKey();
  registry.CloseKey();
  EXPECT_EQ(nullptr, registry.CurrentKey());
  EXPECT_FALSE(IsOpenKey(second));

  ASSERT_TRUE(registry.OpenKey(path_, false));
  HKEY third = registry.CurrentKey();
  // Changing the root closes the current key and leaves none open.
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(HKEY_LOCAL_MACHINE, registry.RootKey());
  EXPECT_EQ(nullptr, registry.CurrentKey());
  EXPECT_FALSE(IsOpenKey(third));

  HKEY last = nullptr;
  {
    platform::Registry scoped;
    ASSERT_TRUE(scoped.OpenKey(path_, false));
    last = scoped.CurrentKey();
  }
  EXPECT_FALSE(IsOpenKey(last)) << "the destructor closes the key";
}

TEST_F(RegistryTest, MovingHandsTheKeyOver) {
  platform::Registry source = OpenedOnTestKey();
  HKEY key = source.CurrentKey();
  platform::Registry target(std::move(source));
  EXPECT_EQ(nullptr, source.CurrentKey());
  EXPECT_EQ(key, target.CurrentKey());
  platform::Registry other = OpenedOnTestKey();
  HKEY replaced = other.CurrentKey();
  // Move assignment closes the target's previous key and takes the source's, which stays open.
  other = std::move(target);
  EXPECT_FALSE(IsOpenKey(replaced));
  EXPECT_EQ(key, other.CurrentKey());
  EXPECT_TRUE(IsOpenKey(key));
}

TEST_F(RegistryTest, RootKeyChoosesTheHive) {
  platform::Registry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // The same relative path now lands under the local machine and not the current user.
  ASSERT_TRUE(registry.OpenKey(path_ + "\\Machine", true));
  registry.CloseKey();
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, path_ + "\\Machine"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path_ + "\\Machine"));
}

TEST_F(RegistryTest, GetKeyNamesListsSubkeysInEnumerationOrder) {
  // The expected order comes from RegEnumKeyExA itself, not from this list, and the value set
  // beside the subkeys must not appear.
  const std::vector<std::string> names = {"{0}", "{4D36E972-E325}", "Adapter 2", "b", "c"};
  for (const std::string& name : names) CreateSubKey(name);
  SetValue("not a key", REG_SZ, std::string("x\0", 2));
  std::vector<std::string> expected;
  char name[256];
  // length is reset before each call because RegEnumKeyExA overwrites it with the found name's
  // length.
  for (DWORD i = 0, length = sizeof name;
       RegEnumKeyExA(key_, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, length = sizeof name)
    expected.emplace_back(name, length);
  ASSERT_EQ(names.size(), expected.size());
  EXPECT_EQ(expected, OpenedOnTestKey().GetKeyNames());

  ASSERT_TRUE(KeyExists(key_, "b"));
  platform::Registry registry = OpenedOnTestKey();
  ASSERT_TRUE(registry.OpenKey("b", false));
  // A key without subkeys gives an empty list, as does a Registry with no key open.
  EXPECT_TRUE(registry.GetKeyNames().empty());
  EXPECT_TRUE(platform::Registry().GetKeyNames().empty());
}

TEST_F(RegistryTest, ReadStringTakesTextUpToItsFirstZero) {
  const struct {
    const char* name;
    DWORD type;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"Name", REG_SZ, std::string("Local Area Connection\0", 22), "Local Area Connection"},
      {"Expand", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9), "%TEMP%\\x"},
      {"Unterminated", REG_SZ, "abc", "abc"},
      {"Embedded", REG_SZ, std::string("10.0.0.1\0" "10.0.0.2\0", 18), "10.0.0.1"},
      {"EmptyText", REG_SZ, std::string("\0", 1), ""},
      {"ZeroBytes", REG_SZ, "", ""},
      {"ZeroBytesDword", REG_DWORD, "", ""},
      {"", REG_SZ, std::string("default\0", 8), "default"},
  };
  for (const auto& c : cases) SetValue(c.name, c.type, c.bytes);
  const platform::Registry registry = OpenedOnTestKey();
  for (const auto& c : cases) {
    EXPECT_TRUE(registry.ValueExists(c.name)) << c.name;
    EXPECT_EQ(c.expected, registry.ReadString(c.name)) << c.name;
  }
  // A missing value, or no key open at all, reads as empty text without throwing.
  EXPECT_FALSE(registry.ValueExists("Missing"));
  EXPECT_EQ("", registry.ReadString("Missing"));
  EXPECT_EQ("", platform::Registry().ReadString("Name"));
  EXPECT_FALSE(platform::Registry().ValueExists("Name"));
}

TEST_F(RegistryTest, ReadStringOfAnotherTypeThrows) {
  const struct {
    const char* name;
    DWORD type;
    std::string bytes;
  } cases[] = {
      {"NameServer", REG_DWORD, std::string("\1\0\0\0", 4)},
      {"Multi", REG_MULTI_SZ, std::string("a\0\0", 3)},
      {"Binary", REG_BINARY, "\x01\x02"},
  };
  for (const auto& c : cases) SetValue(c.name, c.type, c.bytes);
  const platform::Registry registry = OpenedOnTestKey();
  for (const auto& c : cases) {
    try {
      registry.ReadString(c.name);
      // Reached only if ReadString returned instead of throwing.
      ADD_FAILURE() << c.name << " was read as text";
    } catch (const platform::PlatformError& e) {
      EXPECT_EQ("Invalid data type for '" + std::string(c.name) + "'", e.what());
    }
  }
}

TEST_F(RegistryTest, WritesStoreTextWithOneZeroAndIntegersAsDword) {
  platform::Registry registry = OpenedOnTestKey();
  registry.WriteString("ProxyServer", "10.0.0.1:8080");
  registry.WriteString("Empty", "");
  registry.WriteInteger("ProxyEnable", 1);
  registry.WriteInteger("Negative", -5);
  // Text is REG_SZ with one terminating zero: 13 characters become 14 bytes, and "" becomes a
  // single zero byte.
  EXPECT_EQ(std::make_pair(static_cast<DWORD>(REG_SZ), std::string("10.0.0.1:8080\0", 14)), RawValue("ProxyServer"));
  EXPECT_EQ(std::make_pair(static_cast<DWORD>(REG_SZ), std::string("\0", 1)), RawValue("Empty"));
  EXPECT_EQ(std::make_pair(static_cast<DWORD>(REG_DWORD), std::string("\1\0\0\0", 4)), RawValue("ProxyEnable"));
  // Integers are 4-byte little-endian DWORDs; -5 in two's complement is FB FF FF FF.
  EXPECT_EQ(std::make_pair(static_cast<DWORD>(REG_DWORD), std::string("\xfb\xff\xff\xff", 4)), RawValue("Negative"));
  EXPECT_EQ("10.0.0.1:8080", registry.ReadString("ProxyServer"));
}

TEST_F(RegistryTest, FailedWritesThrowWithTheValueName) {
  platform::Registry readOnly = OpenedOnTestKey(KEY_READ);
  platform::Registry closed;
  // A key opened read-only and a Registry with no key must both throw, naming the value, for text
  // and integers alike.
  for (platform::Registry* registry : {&readOnly, &closed}) {
    try {
      registry->WriteString("ProxyServer", "x");
      ADD_FAILURE() << "text written";
    } catch (const platform::PlatformError& e) {
      EXPECT_STREQ("Failed to set data for 'ProxyServer'", e.what());
    }
    try {
      registry->WriteInteger("ProxyEnable", 1);
      ADD_FAILURE() << "integer written";
    } catch (const platform::PlatformError& e) {
      EXPECT_STREQ("Failed to set data for 'ProxyEnable'", e.what());
    }
  }
  // Neither failed write left a value behind.
  EXPECT_FALSE(OpenedOnTestKey().ValueExists("ProxyServer"));
}

}  // namespace

namespace {

TEST_F(RegistryTest, ReadWideStringGivesTheTextAsTheRegistryHoldsIt) {
  const std::wstring name = L"Sie\x0107 lokalna";
  // Written through the wide API with its terminator: (characters + 1) times sizeof(wchar_t)
  // bytes.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key_, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                                          static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t))));
  SetValue("Bare", REG_SZ, "abc");
  SetValue("Number", REG_DWORD, std::string(4, '\1'));
  const platform::Registry registry = OpenedOnTestKey();
  EXPECT_EQ(name, registry.ReadWideString("Name"));
  // A value stored through the ANSI API also reads as wide text; missing gives empty text and a
  // DWORD throws.
  EXPECT_EQ(L"abc", registry.ReadWideString("Bare"));
  EXPECT_EQ(L"", registry.ReadWideString("Missing"));
  EXPECT_THROW(registry.ReadWideString("Number"), platform::PlatformError);
}

TEST_F(RegistryTest, AValueReadIsPutBackAsItWasOrTakenAwayWhereItWasNot) {
  // A letter that the ANSI code page lacks, as the registry holds it.
  const std::wstring wide = L"pr\u0107oxy:80";
  // server holds the raw UTF-16 bytes with terminator, which ReadValue must return unchanged.
  const std::string server(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key_, L"Server", 0, REG_SZ, reinterpret_cast<const BYTE*>(server.data()),
                                          static_cast<DWORD>(server.size())));
  const std::string binary("\0\xFF\x01", 3);
  SetValue("Binary", REG_BINARY, binary);
  platform::Registry registry = OpenedOnTestKey();
  platform::Registry::Value read[3];
  EXPECT_EQ(ERROR_SUCCESS, registry.ReadValue("Server", read[0]));
  EXPECT_EQ(ERROR_SUCCESS, registry.ReadValue("Binary", read[1]));
  // A missing value reports ERROR_FILE_NOT_FOUND and exists false, so restoring it later deletes
  // the value.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, registry.ReadValue("Enable", read[2]));
  EXPECT_TRUE(read[0].exists);
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), read[0].type);
  EXPECT_EQ(server, read[0].data);
  EXPECT_FALSE(read[2].exists);
  registry.WriteString("Server", "new:3128");
  registry.WriteString("Binary", "x");
  registry.WriteInteger("Enable", 1);
  // Each restore writes back the saved type and bytes, or removes the value where exists was
  // false.
  EXPECT_TRUE(registry.RestoreValue("Server", read[0]));
  EXPECT_TRUE(registry.RestoreValue("Binary", read[1]));
  EXPECT_TRUE(registry.RestoreValue("Enable", read[2]));
  wchar_t back[32] = {};
  DWORD size = sizeof back;
  DWORD type = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key_, L"Server", nullptr, &type, reinterpret_cast<BYTE*>(back), &size));
  // Comparing raw bytes shows the letter outside the ANSI code page survived the round trip.
  EXPECT_EQ(server, std::string(reinterpret_cast<const char*>(back), size));
  EXPECT_EQ(std::make_pair(static_cast<DWORD>(REG_BINARY), binary), RawValue("Binary"));
  EXPECT_FALSE(registry.ValueExists("Enable"));
}

TEST_F(RegistryTest, AValueThatCannotBeReadIsNoMissingOne) {
  SetValue("Server", REG_SZ, std::string("old:80\0", 7));
  // KEY_SET_VALUE does not grant querying, so the read fails.
  platform::Registry registry = OpenedOnTestKey(KEY_SET_VALUE);
  platform::Registry::Value value;
  const LONG error = registry.ReadValue("Server", value);
  EXPECT_NE(ERROR_SUCCESS, error);
  // The error is neither success nor not found, telling an unreadable value apart from a missing
  // one.
  EXPECT_NE(ERROR_FILE_NOT_FOUND, error);
  EXPECT_FALSE(value.exists);
  platform::Registry none;
  // With no key open the result is ERROR_INVALID_HANDLE.
  EXPECT_EQ(ERROR_INVALID_HANDLE, none.ReadValue("Server", value));
}

}  // namespace

/*
 * Tests the platform file helpers inside a fresh folder per test: checking that a file exists,
 * reading a whole file, replacing a file's content in one step through a temporary file, checking
 * beforehand whether a replacement would succeed, expanding relative names, and turning system
 * error codes into text. The fixture builds the folder in SetUp and removes its tree in TearDown,
 * so tests never see one another's files. Put writes raw bytes, Bytes reads them back through
 * ReadFileBytes, and FolderNames lists what is left, so each test can show that no temporary file
 * stayed behind.
 */
#include "platform/FileUtils.h"

#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using test_support::RemoveTree;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // The process id and the test's name keep parallel runs and separate tests apart, and
    // RemoveTree first clears whatever an earlier killed run of the same test left.
    folder_ = std::string(base) + "zalt-files-" + std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    RemoveTree(folder_);
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
  }
  void TearDown() override { RemoveTree(folder_); }

  std::string PathOf(const std::string& name) const { return folder_ + "\\" + name; }
  // Binary mode keeps every byte as given, with no CR LF translation, which kOldBytes relies on.
  // An ASSERT inside this helper only returns from Put, so the calling test carries on.
  static void Put(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  // EXPECT is used because the helper returns a value; a failed read marks the test failed with
  // the path and returns an empty string.
  static std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::ReadFileBytes(path, bytes)) << path;
    return bytes;
  }
  // "." and ".." are skipped, and a folder that cannot be searched yields an empty list.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

  std::string folder_;
};

// The length 15 keeps the embedded NUL. The bytes mix CR LF, a bare LF, a NUL and 0xFF, so any
// text-mode handling or stop at a terminator shows up.
const std::string kOldBytes("old\r\ncontent\0\xff\n", 15);

TEST_F(FileUtilsTest, FileExistsIsTrueForFilesOnly) {
  Put(PathOf("a.ini"), "x");
  ASSERT_TRUE(CreateDirectoryA(PathOf("sub").c_str(), nullptr));
  EXPECT_TRUE(platform::FileExists(PathOf("a.ini")));
  EXPECT_FALSE(platform::FileExists(PathOf("sub")));
  EXPECT_FALSE(platform::FileExists(PathOf("missing.ini")));
  // A file in a folder that does not exist also gives false rather than failing.
  EXPECT_FALSE(platform::FileExists(PathOf("nofolder\\a.ini")));
}

TEST_F(FileUtilsTest, ReadFileBytesGivesEveryByte) {
  Put(PathOf("a.bin"), kOldBytes);
  EXPECT_EQ(kOldBytes, Bytes(PathOf("a.bin")));
  Put(PathOf("empty.bin"), "");
  // A buffer that starts as "stale" shows that reading an empty file clears it rather than leaving
  // it alone.
  std::string bytes = "stale";
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::ReadFileBytes(PathOf("empty.bin"), bytes));
  EXPECT_EQ("", bytes);
}

TEST_F(FileUtilsTest, ReadFileBytesReportsWhyItFailedAndKeepsTheBuffer) {
  ASSERT_TRUE(CreateDirectoryA(PathOf("sub").c_str(), nullptr));
  const struct {
    std::string name;
    DWORD error;
  } cases[] = {{"missing.ini", ERROR_FILE_NOT_FOUND}, {"nofolder\\a.ini", ERROR_PATH_NOT_FOUND}};
  for (const auto& c : cases) {
    std::string bytes = "kept";
    EXPECT_EQ(c.error, platform::ReadFileBytes(PathOf(c.name), bytes)) << c.name;
    EXPECT_EQ("kept", bytes);
  }
  std::string bytes = "kept";
  // For a folder only failure is checked, not which code; the buffer still keeps its old text.
  EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), platform::ReadFileBytes(PathOf("sub"), bytes));
  EXPECT_EQ("kept", bytes);
}

TEST_F(FileUtilsTest, ReplaceCreatesOrReplacesAndLeavesNoTemporaryFile) {
  const std::string path = PathOf("a.ini");
  // The last argument is the text a failure would throw; none of these calls should fail.
  platform::ReplaceFileAtomically(path, "first", "unused");
  EXPECT_EQ("first", Bytes(path));
  platform::ReplaceFileAtomically(path, kOldBytes, "unused");
  EXPECT_EQ(kOldBytes, Bytes(path));
  platform::ReplaceFileAtomically(path, "", "unused");
  EXPECT_EQ("", Bytes(path));
  // Only a.ini remains, so each replacement's temporary file is gone.
  EXPECT_EQ(std::vector<std::string>{"a.ini"}, FolderNames());
}

TEST_F(FileUtilsTest, ReplaceWritesLargeContentWhole) {
  // 3 MiB plus 17 bytes is not a multiple of 4096. The term i / 4096 changes the pattern in each 4
  // KiB block, so a block written twice or out of place shows up.
  std::string big(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
  platform::ReplaceFileAtomically(PathOf("big.bin"), big, "unused");
  // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of content.
  EXPECT_TRUE(big == Bytes(PathOf("big.bin")));
}

TEST_F(FileUtilsTest, FailedReplaceThrowsTheCallersMessageAndKeepsTheOldFile) {
  const std::string path = PathOf("a.ini");
  Put(path, kOldBytes);
  // A read-only target makes the replacement fail; the last check shows the code is
  // ERROR_ACCESS_DENIED.
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    platform::ReplaceFileAtomically(path, "new", "Unable to write to " + path);
    FAIL() << "a read-only file was replaced";
  } catch (const platform::PlatformError& e) {
    // The thrown message is exactly the caller's text, with nothing added.
    EXPECT_EQ("Unable to write to " + path, e.what());
  }
  EXPECT_EQ(kOldBytes, Bytes(path));
  EXPECT_EQ(std::vector<std::string>{"a.ini"}, FolderNames());
  // The Try form returns the code where the other form throws.
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), platform::TryReplaceFileAtomically(path, "new"));
}

TEST_F(FileUtilsTest, ReplaceFailsForAMissingFolderOrAFolderInTheWay) {
  ASSERT_TRUE(CreateDirectoryA(PathOf("sub").c_str(), nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), platform::TryReplaceFileAtomically(PathOf("no\\a.ini"), "x"));
  EXPECT_THROW(platform::ReplaceFileAtomically(PathOf("no\\a.ini"), "x", "m"), platform::PlatformError);
  // Replacing a folder fails with some code, and nothing new appears next to it.
  EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), platform::TryReplaceFileAtomically(PathOf("sub"), "x"));
  EXPECT_EQ(std::vector<std::string>{"sub"}, FolderNames());
}

// Lower-case hex with no prefix, e.g. 28 gives "1c", the form the temporary names below use for
// process ids.
std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value));
  return text;
}

// The first process id in a snapshot that is neither 0 nor this process; the loop stops once one
// is found, and 0 comes back when none is.
DWORD SomeOtherRunningProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = Process32First(snapshot, &entry); more && found == 0; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID != 0 && entry.th32ProcessID != GetCurrentProcessId()) found = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  return found;
}

// A write killed half-way leaves its temporary file; the next write that
// succeeds takes away those of this program whose process is gone, and no
// file of another's, of a running process, or of the user's.
TEST_F(FileUtilsTest, AReplacementRemovesOnlyItsOwnTemporaryFilesOfEndedProcesses) {
  // A live process other than this one, so that its temporary file must survive the cleanup.
  const DWORD other = SomeOtherRunningProcess();
  ASSERT_NE(0u, other);
  // Removable names read: target name, ".~", this program's name, "-", hex process id, "-", hex
  // counter, ".zaltmp". Each kept name breaks exactly one part of that form (no suffix, an extra
  // suffix, no counter, a non-hex id, another program, another target) or names a running process,
  // this one or the other.
  const std::string ours = "a.ini.~platform_tests-";
  const std::vector<std::string> kept = {"a.ini",
                                         "a.ini.~fffffffd-1c",  // a user's own file of a plain form
                                         "a.ini.~fffffffd-1c.zaltmp.txt",
                                         ours + "fffffffd.zaltmp",
                                         ours + "fffffffd-1c",
                                         ours + "notes-1c.zaltmp",
                                         "a.ini.~Orvel-fffffffd-1c.zaltmp",  // another program's
                                         "b.ini.~platform_tests-fffffffd-1c.zaltmp",
                                         ours + Hex(GetCurrentProcessId()) + "-5.zaltmp",
                                         ours + Hex(other) + "-5.zaltmp"};
  for (const std::string& name : kept) Put(PathOf(name), "x");
  // The first of the two files that should go: the right form with an id of no running process.
  Put(PathOf(ours + "fffffffd-1c.zaltmp"), "x");
  // The second is removed too, despite the program name's upper case, so the name matches whatever
  // its letter case.
  Put(PathOf("a.ini.~PLATFORM_TESTS-fffffff9-2.zaltmp"), "x");

  ASSERT_TRUE(SetFileAttributesA(PathOf("a.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), platform::TryReplaceFileAtomically(PathOf("a.ini"), "new"));
  // The extra two are the removable files, still present after the failed write.
  EXPECT_EQ(kept.size() + 2, FolderNames().size()) << "a failed write removes nothing";

  ASSERT_TRUE(SetFileAttributesA(PathOf("a.ini").c_str(), FILE_ATTRIBUTE_NORMAL));
  platform::ReplaceFileAtomically(PathOf("a.ini"), "new", "unused");
  std::vector<std::string> names = FolderNames();
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  // After a successful write exactly the kept names remain: both removable files are gone and
  // a.ini was replaced in place.
  EXPECT_EQ(expected, names);
}

// A virus scanner or an indexer holds the file for a moment: the write waits
// for it, and still replaces the file in one step.
TEST_F(FileUtilsTest, AWriteWaitsForAnotherProcessThatHoldsTheFileForAMoment) {
  const std::string path = PathOf("a.ini");
  Put(path, kOldBytes);
  {
    // The other process holds the file for 500 ms, well under kConflictPatienceMs, so both the
    // check and the replacement wait it out and succeed.
    test_support::FileHeldByAnotherProcess reader(path, 500);
    ASSERT_TRUE(reader.Held());
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::CheckReplaceable(path));
  }
  {
    test_support::FileHeldByAnotherProcess reader(path, 500);
    ASSERT_TRUE(reader.Held());
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::TryReplaceFileAtomically(path, "new"));
  }
  EXPECT_EQ("new", Bytes(path));
  EXPECT_EQ(std::vector<std::string>{"a.ini"}, FolderNames());

  // Held for longer than a write waits: it gives up and leaves the file.
  test_support::FileHeldByAnotherProcess reader(path, platform::kConflictPatienceMs + 2000);
  ASSERT_TRUE(reader.Held());
  EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), platform::TryReplaceFileAtomically(path, "newer"));
  EXPECT_EQ("new", Bytes(path));
  // The write that gave up also leaves no temporary file behind.
  EXPECT_EQ(std::vector<std::string>{"a.ini"}, FolderNames());
}

TEST_F(FileUtilsTest, AReadWaitsForAProgramThatHoldsTheFileAndSharesNothing) {
  const std::string path = PathOf("a.ini");
  Put(path, kOldBytes);
  {
    // With nothing shared even a read is refused at first; 800 ms lies within the patience, so the
    // read succeeds.
    test_support::FileHeldByAnotherProcess holder(path, 800, test_support::FileHeldByAnotherProcess::kSharesNothing);
    ASSERT_TRUE(holder.Held());
    std::string bytes;
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::ReadFileBytes(path, bytes));
    EXPECT_EQ(kOldBytes, bytes);
  }
  // Held for longer than a read waits: it gives up, after the wait, with the reason.
  test_support::FileHeldByAnotherProcess holder(path, platform::kConflictPatienceMs + 2000,
                                                test_support::FileHeldByAnotherProcess::kSharesNothing);
  ASSERT_TRUE(holder.Held());
  std::string bytes = "kept";
  const DWORD began = ::GetTickCount();
  EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), platform::ReadFileBytes(path, bytes));
  // The elapsed time shows the read kept retrying for the whole patience before it reported; DWORD
  // subtraction stays correct across a tick counter wrap.
  EXPECT_GE(::GetTickCount() - began, platform::kConflictPatienceMs);
  EXPECT_EQ("kept", bytes);
}

TEST_F(FileUtilsTest, CheckReplaceableTellsWhatAReplacementWouldMeetAndChangesNothing) {
  Put(PathOf("a.ini"), "x");
  Put(PathOf("ro.ini"), "x");
  ASSERT_TRUE(SetFileAttributesA(PathOf("ro.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CreateDirectoryA(PathOf("sub").c_str(), nullptr));
  const struct {
    const char* name;
    bool ok;
  } cases[] = {{"a.ini", true}, {"new.ini", true}, {"ro.ini", false}, {"sub", false}, {"no\\a.ini", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.ok, platform::CheckReplaceable(PathOf(c.name)) == ERROR_SUCCESS) << c.name;
    EXPECT_EQ(c.ok, platform::TryReplaceFileAtomically(PathOf(c.name), "y") == ERROR_SUCCESS) << c.name;
  }
  const std::string before = Bytes(PathOf("a.ini"));
  std::vector<std::string> names = FolderNames();
  std::sort(names.begin(), names.end());
  // new.ini was made by the Try call in the loop; the checks themselves added nothing.
  EXPECT_EQ((std::vector<std::string>{"a.ini", "new.ini", "ro.ini", "sub"}), names);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::CheckReplaceable(PathOf("a.ini")));
  EXPECT_EQ(before, Bytes(PathOf("a.ini")));
  // Read-only is cleared before TearDown removes the folder.
  SetFileAttributesA(PathOf("ro.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileUtilsTest, ExpandFileNameTakesTheCurrentDirectory) {
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
  // A relative name is joined to the current directory with a backslash, and "." gives the folder
  // with no trailing separator.
  EXPECT_EQ(PathOf("execute.bat"), platform::ExpandFileName("execute.bat"));
  EXPECT_EQ(folder_, platform::ExpandFileName("."));
  SetCurrentDirectoryA(previous);
  // With the old directory restored, an absolute path still comes back unchanged.
  EXPECT_EQ(PathOf("x.ini"), platform::ExpandFileName(PathOf("x.ini")));
}

TEST(SystemErrorMessage, IsTheSystemsTextWithoutItsLineEnd) {
  // Each message must be non-empty, hold no CR or LF and end in no space.
  for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_PATH_NOT_FOUND}) {
    std::string text = platform::SystemErrorMessage(code);
    ASSERT_FALSE(text.empty()) << code;
    EXPECT_EQ(std::string::npos, text.find_first_of("\r\n")) << text;
    EXPECT_NE(' ', text.back());
  }
  EXPECT_NE(platform::SystemErrorMessage(ERROR_FILE_NOT_FOUND), platform::SystemErrorMessage(ERROR_ACCESS_DENIED));
  // A code the system has no text for gives "System error", the number in decimal, and a full
  // stop.
  EXPECT_EQ("System error 987654321.", platform::SystemErrorMessage(987654321));
}

}  // namespace

/*
 * Tests the string list. Loading splits at CR LF, a lone CR or a lone LF, and saving ends every
 * line with CR LF. A failed load or save throws a PlatformError naming the file and the system
 * reason, and leaves the list or the old file unchanged. Each file test gets its own folder, and
 * TearDown checks that the folder is left empty. The in-memory tests cover editing, exact IndexOf,
 * SetText and the out-of-bounds message.
 */
#include "platform/StringList.h"

#include "platform/FileUtils.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::LinesOf;
using test_support::ListOf;
using Lines = test_support::Lines;

class StringListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::PathForThisTest("zalt-list-");
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    path_ = folder_ + "\\lines.txt";
  }
  void TearDown() override {
    // The read-only flag from the failed-save test is cleared first, or the delete, and with it
    // the folder removal, would fail.
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path_.c_str());
    EXPECT_TRUE(RemoveDirectoryA(folder_.c_str())) << "something besides the list file was left in " << folder_;
  }
  void Put(const std::string& bytes) const { test_support::PutFile(path_, bytes); }
  std::string Bytes() const { return test_support::FileBytes(path_); }

  std::string folder_;
  std::string path_;
};

TEST_F(StringListFileTest, LoadSplitsAtEveryKindOfLineEnd) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\n", {"one"}},
      {"one\r\ntwo", {"one", "two"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"\r\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
      {"  blanks kept \t\r\n", {"  blanks kept \t"}},
      {std::string("zero\0byte\xff\r\n", 12), {std::string("zero\0byte\xff", 10)}},
  };
  // A final line end adds no empty line, so "\r\n" is one empty line and "" is none; "\r\r\n" is a
  // lone CR and then a CR LF, which makes two empty lines.
  for (const auto& c : cases) {
    Put(c.bytes);
    platform::StringList list;
    // The stale line shows that a load replaces the list rather than appending to it.
    list.Add("stale");
    list.LoadFromFile(path_);
    EXPECT_EQ(c.lines, LinesOf(list)) << "file: " << ::testing::PrintToString(c.bytes);
  }
}

TEST_F(StringListFileTest, SaveEndsEveryLineWithCrLf) {
  Put("[A]\nx=1\ry=2");
  platform::StringList list;
  list.LoadFromFile(path_);
  // A NUL and a high byte check that saving writes the bytes as they are.
  list.Add(std::string("\0\xfe", 2));
  list.SaveToFile(path_);
  // 19 bytes: three lines read with LF, CR and no end, plus the two-byte line, each now ending in
  // CR LF.
  EXPECT_EQ(std::string("[A]\r\nx=1\r\ny=2\r\n\0\xfe\r\n", 19), Bytes());

  list.Clear();
  // An empty list saves an empty file, not a lone line end.
  list.SaveToFile(path_);
  EXPECT_EQ("", Bytes());
}

TEST_F(StringListFileTest, FailedLoadNamesFileAndReasonAndKeepsTheList) {
  const struct {
    std::string path;
    DWORD reason;
  } cases[] = {{path_, ERROR_FILE_NOT_FOUND}, {folder_ + "\\missing\\lines.txt", ERROR_PATH_NOT_FOUND}};
  for (const auto& c : cases) {
    platform::StringList list = ListOf({"kept"});
    try {
      list.LoadFromFile(c.path);
      FAIL() << "loaded " << c.path;
    } catch (const platform::PlatformError& e) {
      // The message ends with the system's text for the expected error code.
      EXPECT_EQ("Cannot open file \"" + c.path + "\". " + platform::SystemErrorMessage(c.reason), e.what());
    }
    EXPECT_EQ(Lines{"kept"}, LinesOf(list));
  }
}

TEST_F(StringListFileTest, FailedSaveNamesFileAndReasonAndKeepsTheOldFile) {
  const std::string old("old\nbytes\n", 10);
  Put(old);
  // Read-only makes creating the existing file fail with access denied.
  ASSERT_TRUE(SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string missing = folder_ + "\\missing\\lines.txt";
  const struct {
    std::string path;
    DWORD reason;
  } cases[] = {{path_, ERROR_ACCESS_DENIED}, {missing, ERROR_PATH_NOT_FOUND}};
  for (const auto& c : cases) {
    try {
      ListOf({"new"}).SaveToFile(c.path);
      FAIL() << "saved " << c.path;
    } catch (const platform::PlatformError& e) {
      EXPECT_EQ("Cannot create file \"" + c.path + "\". " + platform::SystemErrorMessage(c.reason), e.what());
    }
  }
  // The unchanged old bytes show that the failed save did not truncate the file, and no file
  // appeared under the missing folder.
  EXPECT_EQ(old, Bytes());
  EXPECT_FALSE(platform::FileExists(missing));
}

TEST(StringList, EditsLinesInPlace) {
  platform::StringList list;
  EXPECT_EQ(0, list.Add("b"));
  EXPECT_EQ(1, list.Add("d"));
  list.Insert(0, "a");
  list.Insert(2, "c");
  // Insert at Count appends, so on four lines Insert(4, "e") puts "e" last.
  list.Insert(4, "e");
  EXPECT_EQ((Lines{"a", "b", "c", "d", "e"}), LinesOf(list));
  list.Put(1, "B");
  list.Delete(3);
  list.Delete(0);
  EXPECT_EQ((Lines{"B", "c", "e"}), LinesOf(list));
  EXPECT_EQ("c", list.Get(1));
  EXPECT_EQ(3, list.Count());
  // Text ends every line with CR LF, the last one included.
  EXPECT_EQ("B\r\nc\r\ne\r\n", list.Text());
  list.Clear();
  EXPECT_EQ(0, list.Count());
  EXPECT_EQ("", list.Text());
}

TEST(StringList, IndexOfComparesExactly) {
  platform::StringList list = ListOf({"[Profile1]", "[profile2]", "[Profile2]", "[Profile2]", ""});
  // The first exact match wins, so the lower-case entry at 1 and the duplicate at 3 are passed
  // over.
  EXPECT_EQ(2, list.IndexOf("[Profile2]"));
  EXPECT_EQ(1, list.IndexOf("[profile2]"));
  EXPECT_EQ(4, list.IndexOf(""));
  // A trailing space or a mere prefix is not a match.
  EXPECT_EQ(-1, list.IndexOf("[Profile1] "));
  EXPECT_EQ(-1, list.IndexOf("[Profile"));
}

TEST(StringList, SetTextSplitsLikeLoad) {
  platform::StringList list;
  list.SetText("a\r\nb\rc\n\nd\r\n");
  EXPECT_EQ((Lines{"a", "b", "c", "", "d"}), LinesOf(list));
}

TEST(StringList, BadIndexThrowsWithTheIndex) {
  const struct {
    const char* what;
    std::function<void(platform::StringList&)> call;
    int index;
  } cases[] = {
      {"Get -1", [](platform::StringList& l) { l.Get(-1); }, -1},
      {"Get Count", [](platform::StringList& l) { l.Get(3); }, 3},
      {"operator[]", [](platform::StringList& l) { (void)l[7]; }, 7},
      {"Put Count", [](platform::StringList& l) { l.Put(3, "x"); }, 3},
      {"Delete Count", [](platform::StringList& l) { l.Delete(3); }, 3},
      {"Delete -2", [](platform::StringList& l) { l.Delete(-2); }, -2},
      {"Insert past Count", [](platform::StringList& l) { l.Insert(4, "x"); }, 4},
      {"Insert -1", [](platform::StringList& l) { l.Insert(-1, "x"); }, -1},
  };
  // Each case gets a fresh three-line list. Valid indexes are 0 to 2 for Get, Put, Delete and
  // operator[], and 0 to 3 for Insert.
  for (const auto& c : cases) {
    platform::StringList list = ListOf({"a", "b", "c"});
    try {
      c.call(list);
      ADD_FAILURE() << c.what << " did not throw";
    } catch (const platform::PlatformError& e) {
      // The message carries the index as given, negative ones too.
      EXPECT_EQ("List index out of bounds (" + std::to_string(c.index) + ")", std::string(e.what())) << c.what;
    }
    EXPECT_EQ((Lines{"a", "b", "c"}), LinesOf(list)) << c.what;
  }
}

}  // namespace

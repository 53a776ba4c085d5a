#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

// The tests run in Wine's English locale: ANSI is 1252.
TEST(CodePage, FromWideMarksEveryCharacterThePageLacks) {
  const struct {
    std::wstring wide;
    std::string text;
    bool exact;
  } cases[] = {
      {L"R\x00E9seau local", "R\xE9seau local", true},
      {L"Sie\x0107 lokalna", "Sie? lokalna", false},
      {L"\x0141\x00F3" L"d\x017A", "?\xF3" "d?", false},  // no look-alike "L" or "z"
      {L"a\xD83D\xDE00" L"b", "a?b", false},              // one character, one mark
      {L"", "", true},
  };
  for (const auto& c : cases) {
    bool exact = !c.exact;
    EXPECT_EQ(c.text, platform::FromWide(c.wide, 1252, exact));
    EXPECT_EQ(c.exact, exact) << c.text;
  }
}

// Half a double-byte character becomes the page's default character, as
// the system's ANSI functions take it, never a byte widened into another
// letter; whole characters stay themselves.
TEST(CodePage, ToWideReplacingTakesBytesThatAreNoCharacterAsTheSystemDoes) {
  const std::wstring cut = platform::ToWideReplacing("A\x83", 932);
  ASSERT_EQ(2u, cut.size());
  EXPECT_EQ(L'A', cut[0]);
  EXPECT_NE(static_cast<wchar_t>(0xFF83), cut[1]);
  EXPECT_NE(static_cast<wchar_t>(0x83), cut[1]);
  EXPECT_EQ(L"A\x30AB", platform::ToWideReplacing("A\x83J", 932));
  EXPECT_EQ(L"R\x00E9seau", platform::ToWideReplacing("R\xE9seau", 1252));
  EXPECT_EQ(L"", platform::ToWideReplacing("", 1252));
}

}  // namespace

/*
 * Tests WrapText with a measure that makes every byte 6 units wide, so a line's room is a byte
 * count times kByteWidth. LinesOf splits the result at CR LF. PiecesOf checks that the lines
 * rebuild the text in order, dropping only one space at each break and never splitting a
 * double-byte character. The cases cover code page 932 text, widths of zero or below, and
 * punctuation kept with the word before it.
 */
#include "platform/TextWrap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr int kByteWidth = 6;

// Each byte as wide as the next, so the tests choose where a line is full.
int ByteWidths(const std::string& text) { return kByteWidth * static_cast<int>(text.size()); }

Lines LinesOf(const std::string& wrapped) {
  Lines lines;
  size_t start = 0;
  // Each CR LF ends a line; the text after the last one is the final line, even when it is empty.
  for (size_t end; (end = wrapped.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(wrapped.substr(start, end - start));
  }
  lines.push_back(wrapped.substr(start));
  return lines;
}

// The lines are the text's pieces in order, a blank between two of them
// taken by the break; every break falls between two whole characters.
::testing::AssertionResult PiecesOf(const std::string& text, const Lines& lines, UINT codePage) {
  std::vector<bool> boundary(text.size() + 1, false);
  // Steps over whole characters, two bytes after a lead byte, and marks each place where a line
  // may end.
  for (size_t at = 0; at < text.size(); at += ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[at])) ? 2 : 1) {
    boundary[at] = true;
  }
  boundary[text.size()] = true;
  size_t at = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) return ::testing::AssertionFailure() << "line " << i << " is empty";
    if (text.compare(at, lines[i].size(), lines[i]) != 0) {
      return ::testing::AssertionFailure() << "line " << i << " \"" << lines[i] << "\" is not the text at " << at;
    }
    at += lines[i].size();
    if (!boundary[at]) return ::testing::AssertionFailure() << "line " << i << " ends inside a character, at " << at;
    // At most one space is used up at each break, and only between lines.
    if (i + 1 < lines.size() && text[at] == ' ') ++at;
  }
  if (at != text.size()) return ::testing::AssertionFailure() << "the lines end at " << at << " of " << text.size();
  return ::testing::AssertionSuccess();
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace

TEST(TextWrap, BreaksDoubleByteTextBetweenItsCharacters) {
  ASSERT_TRUE(::IsValidCodePage(932));
  const std::string ka = "\x83\x4A";  // katakana "ka" in code page 932; its trail byte alone is a "J"
  const std::string texts[] = {"A" + Repeated(ka, 60), Repeated(ka, 61),
                               "Zalt " + Repeated(ka, 30) + " A" + Repeated(ka, 20) + " !"};
  for (const std::string& text : texts) {
    // The room goes from 1 byte, less than one katakana character, up to 25, which cuts the runs
    // at many places.
    for (int bytes : {1, 2, 7, 10, 25}) {
      SCOPED_TRACE(std::to_string(bytes) + " bytes a line, text of " + std::to_string(text.size()));
      const int maxWidth = bytes * kByteWidth;
      const Lines lines = LinesOf(platform::WrapText(text, maxWidth, ByteWidths, 932));
      EXPECT_TRUE(PiecesOf(text, lines, 932));
      for (const std::string& line : lines) {
        // A line wider than the room is allowed only when it holds a single character, which
        // cannot be split.
        const bool oneCharacter = line.size() == 1 || (line.size() == 2 && ::IsDBCSLeadByteEx(932, line[0]));
        EXPECT_TRUE(ByteWidths(line) <= maxWidth || oneCharacter) << line;
      }
    }
  }
}

TEST(TextWrap, NoRoomAtAllGivesOneCharacterALine) {
  const std::string text = "Profile not saved: a name may not hold \"- \" nor end in \"-\" !";
  // With no room, each line still takes one character, so the wrap keeps moving forward.
  for (int maxWidth : {0, -16}) {
    SCOPED_TRACE(maxWidth);
    int measured = 0;
    const auto measure = [&measured](const std::string& piece) {
      // The counter turns an endless wrap into a thrown error, so the test fails instead of
      // hanging.
      if (++measured > 100000) throw std::runtime_error("the wrap does not end");
      return ByteWidths(piece);
    };
    Lines lines;
    ASSERT_NO_THROW(lines = LinesOf(platform::WrapText(text, maxWidth, measure)));
    EXPECT_TRUE(PiecesOf(text, lines, CP_ACP));
    for (const std::string& line : lines) EXPECT_EQ(1u, line.size()) << line;
  }
}

TEST(TextWrap, APunctuationMarkStaysWithTheWordBeforeIt) {
  const struct {
    const char* text;
    int bytes;  // a line's room
    Lines lines;
  } cases[] = {
      {"Profile was saved !", 17, {"Profile was", "saved !"}},
      {"Home - LAN", 6, {"Home -", "LAN"}},
      {"hold \"- \" nor", 9, {"hold \"- \"", "nor"}},
      // A word broken within itself leaves a letter for the mark.
      {"WLANWLAN !", 8, {"WLANWLA", "N !"}},
      {"! first", 5, {"!", "first"}},
  };
  // With 17 bytes, "Profile was saved" just fits, but the "!" may not start a line alone, so
  // "saved" moves down with it.
  for (const auto& c : cases) {
    EXPECT_EQ(c.lines, LinesOf(platform::WrapText(c.text, c.bytes * kByteWidth, ByteWidths))) << c.text;
  }
}

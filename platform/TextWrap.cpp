#include "platform/TextWrap.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/GdiObject.h"

namespace platform {

namespace {

// Room the tooltip's own frame and margins take, and a little air at the
// screen's edges.
constexpr int kTooltipScreenMargin = 16;

bool IsPunctuation(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte < 0x7F && !std::isalnum(byte);
}

bool HasNoLetter(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || IsPunctuation(c); });
}

// The words of a paragraph between its blanks; a word of punctuation alone
// joins the word before it, blank and all, so a line break cannot come
// between them.
std::vector<std::string> WordsOf(const std::string& paragraph) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < paragraph.size()) {
    const size_t blank = std::min(paragraph.find(' ', at), paragraph.size());
    std::string word = paragraph.substr(at, blank - at);
    at = blank + 1;
    if (!words.empty() && !word.empty() && std::all_of(word.begin(), word.end(), IsPunctuation)) {
      words.back() += " " + word;
    } else {
      words.push_back(std::move(word));
    }
  }
  return words;
}

// Where each character of the word ends; a lead byte and its trail byte
// are one character.
std::vector<size_t> CharacterEnds(const std::string& word, UINT codePage) {
  std::vector<size_t> ends;
  const char* begin = word.c_str();
  for (size_t at = 0; at < word.size();) {
    const char* next = ::CharNextExA(static_cast<WORD>(codePage), begin + at, 0);
    at = next > begin + at ? std::min(static_cast<size_t>(next - begin), word.size()) : at + 1;
    ends.push_back(at);
  }
  return ends;
}

// The length of the first piece of a word too wide for a line: as many
// whole characters as fit, at least one, and short enough that what is
// left still holds a letter when the word does.
size_t FirstPiece(const std::string& word, int maxWidth, const TextMeasure& measure, UINT codePage) {
  const std::vector<size_t> ends = CharacterEnds(word, codePage);
  size_t count = 1;
  while (count < ends.size() && measure(word.substr(0, ends[count])) <= maxWidth) ++count;
  if (!HasNoLetter(word)) {
    while (count > 1 && HasNoLetter(word.substr(ends[count - 1]))) --count;
  }
  return ends[count - 1];
}

}  // namespace

std::string WrapText(const std::string& text, int maxWidth, const TextMeasure& measure, UINT codePage) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    start = end + 1;
    const size_t paragraphStart = lines.size();
    std::string line;
    for (std::string word : WordsOf(paragraph)) {
      std::string joined = line.empty() ? word : line + " " + word;
      if (measure(joined) <= maxWidth) {
        line = std::move(joined);
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      while (!word.empty() && measure(word) > maxWidth) {
        const size_t piece = FirstPiece(word, maxWidth, measure, codePage);
        if (piece >= word.size()) break;
        lines.push_back(word.substr(0, piece));
        // A break at a blank takes the blank, here as between words.
        word.erase(0, word[piece] == ' ' ? piece + 1 : piece);
      }
      line = std::move(word);
    }
    // An empty paragraph is an empty line; a paragraph's blanks are not.
    if (!line.empty() || lines.size() == paragraphStart) lines.push_back(std::move(line));
  }
  std::string wrapped;
  for (const std::string& line : lines) {
    if (&line != &lines.front()) wrapped += "\r\n";
    wrapped += line;
  }
  return wrapped;
}

std::string WrapTooltipText(HWND tooltip, HWND control, const std::string& text) {
  // Asking for the monitor takes long under Wine, and rows are often added without a hint first.
  if (text.empty()) return text;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromWindow(control, MONITOR_DEFAULTTONEAREST), &monitor);
  const int workWidth = monitor.rcWork.right - monitor.rcWork.left;
  const int maxWidth = std::min(kTooltipMaxWidth, workWidth - kTooltipScreenMargin);

  auto font = reinterpret_cast<HFONT>(::SendMessageA(tooltip, WM_GETFONT, 0, 0));
  if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  OwnedDC measuring(::CreateCompatibleDC(nullptr));
  SelectGuard select(measuring.Get(), font);
  HDC dc = measuring.Get();
  return WrapText(text, maxWidth, [dc](const std::string& piece) {
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(dc, piece.c_str(), static_cast<int>(piece.size()), &size);
    return static_cast<int>(size.cx);
  });
}

}  // namespace platform

#include "platform/MemIniFile.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"

namespace platform {

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16Mark[] = "\xFF\xFE";

// Where a line of a Unicode file came from: its characters, and the ANSI
// text that stood for them when it was read.
struct WideLine : StringList::Object {
  WideLine(std::wstring w, std::string a) : wide(std::move(w)), ansi(std::move(a)) {}
  std::wstring wide;
  std::string ansi;
};

const WideLine* SourceOf(const StringList& lines, int index) {
  return dynamic_cast<const WideLine*>(lines.ObjectAt(index).get());
}

std::wstring DecodeUtf16(const std::string& bytes, std::size_t begin) {
  std::wstring wide((bytes.size() - begin) / 2, L'\0');
  for (std::size_t i = 0; i < wide.size(); ++i) {
    wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[begin + 2 * i]) |
                                   (static_cast<unsigned char>(bytes[begin + 2 * i + 1]) << 8));
  }
  return wide;
}

void EncodeUtf16(const std::wstring& wide, std::string& bytes) {
  for (wchar_t c : wide) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
}

// Only bytes that read back as themselves: no sequence that a decoder would
// take or mend otherwise (an overlong form, a surrogate, a cut character).
bool DecodeUtf8(const std::string& bytes, std::wstring& wide) {
  std::string again;
  return ToWide(bytes, CP_UTF8, wide) && ToExactCodePage(wide, CP_UTF8, again) && again == bytes;
}

void EncodeUtf8(const std::wstring& wide, std::string& bytes) {
  if (wide.empty()) return;
  const int size = static_cast<int>(wide.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return;
  const std::size_t at = bytes.size();
  bytes.resize(at + static_cast<std::size_t>(length));
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &bytes[at], length, nullptr, nullptr);
}

// Split as StringList splits 8-bit text: at CR LF, CR or LF.
void AddWideLines(const std::wstring& text, StringList& lines) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    const std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    std::string ansi = FromWide(line, CP_ACP);
    lines.AddObject(ansi, std::make_shared<WideLine>(line, ansi));
    if (end == std::wstring::npos) break;
    start = end + (text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n' ? 2 : 1);
  }
}

std::string LowerName(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void MemIniFile::SetText(const std::string& bytes) {
  indexed_ = false;
  fault_.clear();
  lines_.Clear();
  if (bytes.compare(0, 2, kUtf16Mark) == 0) {
    form_ = Form::Utf16;
    if (bytes.size() % 2 != 0) {
      fault_ = "is marked as Unicode text but ends in half a character";
      return;
    }
    const std::wstring text = DecodeUtf16(bytes, 2);
    if (text.find(L'\0') != std::wstring::npos) {
      fault_ = "holds NUL characters";
      return;
    }
    AddWideLines(text, lines_);
    return;
  }
  form_ = bytes.compare(0, 3, kUtf8Mark) == 0 ? Form::Utf8Mark : Form::Ansi;
  const std::string text = form_ == Form::Utf8Mark ? bytes.substr(3) : bytes;
  if (text.find('\0') != std::string::npos) {
    // UTF-16 without its mark, UTF-32, or no text at all.
    fault_ = "holds NUL bytes, so it is no text that Orvel can read";
    return;
  }
  if (form_ == Form::Ansi) {
    lines_.SetText(text);
    return;
  }
  std::wstring wide;
  if (!DecodeUtf8(text, wide)) {
    // Read as ANSI, such bytes would be written back as UTF-8 and so
    // changed; read past, they would be lost.
    fault_ = "is marked as UTF-8 text but holds bytes that are no UTF-8";
    return;
  }
  AddWideLines(wide, lines_);
}

// The line's characters: as the file held them while the line is as it was
// read, else the ANSI text of the line.
std::wstring MemIniFile::WideLineAt(int index) const {
  const WideLine* source = SourceOf(lines_, index);
  if (source && source->ansi == lines_[index]) return source->wide;
  return ToWideReplacing(lines_[index], CP_ACP);
}

std::string MemIniFile::Text() const {
  if (form_ == Form::Ansi) return lines_.Text();
  std::string bytes = form_ == Form::Utf16 ? kUtf16Mark : kUtf8Mark;
  for (int i = 0; i < lines_.Count(); ++i) {
    const std::wstring line = WideLineAt(i) + L"\r\n";
    if (form_ == Form::Utf16) {
      EncodeUtf16(line, bytes);
    } else {
      EncodeUtf8(line, bytes);
    }
  }
  return bytes;
}

bool MemIniFile::HoldsNothing() const {
  for (int i = 0; i < lines_.Count(); ++i)
    if (!IniFile::IsBlankLine(lines_[i])) return false;
  return true;
}

std::string MemIniFile::DuplicateSection() const {
  std::unordered_map<std::string, int> seen;
  std::string name;
  for (int i = 0; i < lines_.Count(); ++i) {
    if (IniFile::ParseSectionHeader(lines_[i], name) && !seen.emplace(LowerName(name), i).second) return name;
  }
  return std::string();
}

StringList& MemIniFile::Lines() {
  indexed_ = false;
  return lines_;
}

int MemIniFile::SectionHeader(const std::string& section) const {
  if (!indexed_) {
    sections_.clear();
    std::string name;
    for (int i = 0; i < lines_.Count(); ++i) {
      // emplace keeps the first header of a name: the first one counts.
      if (IniFile::ParseSectionHeader(lines_[i], name)) sections_.emplace(LowerName(name), i);
    }
    indexed_ = true;
  }
  const auto found = sections_.find(LowerName(section));
  return found == sections_.end() ? -1 : found->second;
}

bool MemIniFile::SectionExists(const std::string& section) const { return SectionHeader(section) >= 0; }

bool MemIniFile::ValueExists(const std::string& section, const std::string& key) const {
  std::string value;
  return FindValue(section, key, value);
}

int MemIniFile::FindValueLine(const std::string& section, const std::string& key) const {
  const int header = SectionHeader(section);
  return header < 0 ? -1 : IniFile::FindKey(lines_, header, key);
}

bool MemIniFile::FindValue(const std::string& section, const std::string& key, std::string& value) const {
  const int line = FindValueLine(section, key);
  if (line < 0) return false;
  std::string name;
  IniFile::ParseKeyLine(lines_[line], name, value);
  return true;
}

std::wstring MemIniFile::ReadWideString(const std::string& section, const std::string& key,
                                        const std::wstring& defaultValue) const {
  const int line = FindValueLine(section, key);
  if (line < 0) return defaultValue;
  // The grammar of IniFile::ParseKeyLine, on the characters: "=" and the
  // blanks are the same characters in every ANSI code page.
  const std::wstring text = WideLineAt(line);
  const std::size_t equals = text.find(L'=', text.find_first_not_of(L" \t"));
  if (equals == std::wstring::npos) return defaultValue;
  const std::size_t begin = text.find_first_not_of(L" \t", equals + 1);
  if (begin == std::wstring::npos) return std::wstring();
  return text.substr(begin, text.find_last_not_of(L" \t") + 1 - begin);
}

// A hexadecimal number is a 32-bit pattern, so "0xFFFFFFFF" reads as -1.
bool MemIniFile::ParseInteger(const std::string& text, int& value) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  bool hex = pos + 1 < text.size() && text[pos] == '0' && LowerAscii(text[pos + 1]) == 'x';
  if (hex) pos += 2;
  if (pos == text.size()) return false;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    int digit = hex ? HexDigit(text[pos]) : (text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) return false;
  }
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<int>(static_cast<std::int32_t>(bits));
  return true;
}

std::string MemIniFile::ReadString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const {
  std::string value;
  if (!FindValue(section, key, value)) return defaultValue;
  if (value.size() > static_cast<std::size_t>(IniFile::kMaxValueLength)) value.resize(IniFile::kMaxValueLength);
  return value;
}

int MemIniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const {
  int value = 0;
  return ParseInteger(ReadString(section, key, std::string()), value) ? value : defaultValue;
}

bool MemIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool MemIniFile::HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

void MemIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // Nor is anything written into bytes that did not read as text: their
  // lines would be lost.
  if (!fault_.empty() || HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value))
    throw PlatformError("Unable to write to " + fileName_);
  const std::string keyLine = IniFile::KeyLine(key, value);
  const int header = SectionHeader(section);
  if (header < 0) {
    // Appending moves no line: the index only gains the new section.
    sections_.emplace(LowerName(section), lines_.Add(IniFile::SectionHeaderLine(section)));
    lines_.Add(keyLine);
  } else if (const int line = IniFile::FindKey(lines_, header, key); line >= 0) {
    // A value that stays as it was keeps its line as it stood: its layout,
    // and in a Unicode or UTF-8 file the characters that read as "?".
    std::string name, current;
    IniFile::ParseKeyLine(lines_[line], name, current);
    if (current != value) lines_.Put(line, keyLine);
  } else {
    int insertAt = IniFile::SectionEnd(lines_, header);
    while (insertAt - 1 > header && IniFile::IsBlankLine(lines_[insertAt - 1])) --insertAt;
    lines_.Insert(insertAt, keyLine);
    if (insertAt < lines_.Count() - 1) indexed_ = false;
  }
}

void MemIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void MemIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace platform

#include "platform/MemIniFile.h"

#include <cstdint>

#include "platform/AsciiCase.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"

namespace platform {

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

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
  byteOrderMark_ = bytes.compare(0, 3, kByteOrderMark) == 0;
  lines_.SetText(byteOrderMark_ ? bytes.substr(3) : bytes);
  indexed_ = false;
}

std::string MemIniFile::Text() const {
  return (byteOrderMark_ ? std::string(kByteOrderMark) : std::string()) + lines_.Text();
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

bool MemIniFile::FindValue(const std::string& section, const std::string& key, std::string& value) const {
  const int header = SectionHeader(section);
  if (header < 0) return false;
  const int line = IniFile::FindKey(lines_, header, key);
  if (line < 0) return false;
  std::string name;
  IniFile::ParseKeyLine(lines_[line], name, value);
  return true;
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
  if (HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value))
    throw PlatformError("Unable to write to " + fileName_);
  const std::string keyLine = IniFile::KeyLine(key, value);
  const int header = SectionHeader(section);
  if (header < 0) {
    // Appending moves no line: the index only gains the new section.
    sections_.emplace(LowerName(section), lines_.Add(IniFile::SectionHeaderLine(section)));
    lines_.Add(keyLine);
  } else if (const int line = IniFile::FindKey(lines_, header, key); line >= 0) {
    lines_.Put(line, keyLine);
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

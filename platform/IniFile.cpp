#include "platform/IniFile.h"

#include "platform/FileUtils.h"
#include "platform/PlatformError.h"

#include <cstdint>

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text, std::size_t begin, std::size_t end) {
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A hexadecimal number is a 32-bit pattern, so "0xFFFFFFFF" reads as -1.
bool ParseInteger(const std::string& text, int& value) {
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

}  // namespace

bool IniFile::IsBlankLine(const std::string& line) {
  for (char c : line)
    if (!IsBlank(c)) return false;
  return true;
}

// A header whose "]" got lost still starts a section, so that its keys are
// never taken for keys of the section above it.
bool IniFile::ParseSectionHeader(const std::string& line, std::string& name) {
  std::size_t open = line.find_first_not_of(" \t");
  if (open == std::string::npos || line[open] != '[') return false;
  std::size_t close = line.find(']', open + 1);
  name = Trim(line, open + 1, close == std::string::npos ? line.size() : close);
  return true;
}

bool IniFile::ParseKeyLine(const std::string& line, std::string& key, std::string& value) {
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == ';' || line[first] == '[') return false;
  std::size_t equals = line.find('=', first);
  if (equals == std::string::npos) return false;
  key = Trim(line, first, equals);
  value = Trim(line, equals + 1, line.size());
  return true;
}

bool IniFile::SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

int IniFile::FindSection(const StringList& lines, const std::string& section) {
  std::string name;
  for (int i = 0; i < lines.Count(); ++i)
    if (ParseSectionHeader(lines[i], name) && SameName(name, section)) return i;
  return -1;
}

int IniFile::SectionEnd(const StringList& lines, int headerIndex) {
  std::string name;
  int i = headerIndex + 1;
  while (i < lines.Count() && !ParseSectionHeader(lines[i], name)) ++i;
  return i;
}

int IniFile::FindKey(const StringList& lines, int headerIndex, const std::string& key) {
  std::string name, value;
  int end = SectionEnd(lines, headerIndex);
  for (int i = headerIndex + 1; i < end; ++i)
    if (ParseKeyLine(lines[i], name, value) && SameName(name, key)) return i;
  return -1;
}

bool IniFile::FindValue(const std::string& section, const std::string& key, std::string& value) const {
  std::string bytes;
  if (ReadFileBytes(fileName_, bytes) != ERROR_SUCCESS) return false;
  StringList lines;
  lines.SetText(bytes);
  int header = FindSection(lines, section);
  if (header < 0) return false;
  int line = FindKey(lines, header, key);
  if (line < 0) return false;
  std::string name;
  ParseKeyLine(lines[line], name, value);
  return true;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  std::string value;
  if (!FindValue(section, key, value)) return defaultValue;
  if (value.size() > static_cast<std::size_t>(kMaxValueLength)) value.resize(kMaxValueLength);
  return value;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const {
  int value = 0;
  return ParseInteger(ReadString(section, key, std::string()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  const std::string failure = "Unable to write to " + fileName_;
  // A line break would end the line early and the rest would read as lines
  // of their own (a section header, another key): such a write fails whole.
  for (const std::string* part : {&section, &key, &value}) {
    if (part->find_first_of("\r\n") != std::string::npos) throw PlatformError(failure);
  }
  std::string bytes;
  DWORD error = ReadFileBytes(fileName_, bytes);
  // Only a file that is not there may be started afresh; one that exists but
  // cannot be read must not be overwritten with a single key.
  if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
    throw PlatformError(failure);

  StringList lines;
  lines.SetText(bytes);
  const std::string keyLine = KeyLine(key, value);
  int header = FindSection(lines, section);
  if (header < 0) {
    lines.Add(SectionHeaderLine(section));
    lines.Add(keyLine);
  } else if (int line = FindKey(lines, header, key); line >= 0) {
    lines.Put(line, keyLine);
  } else {
    int insertAt = SectionEnd(lines, header);
    while (insertAt - 1 > header && IsBlankLine(lines[insertAt - 1])) --insertAt;
    lines.Insert(insertAt, keyLine);
  }
  ReplaceFileAtomically(fileName_, lines.Text(), failure);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace platform

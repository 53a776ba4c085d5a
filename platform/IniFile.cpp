/*
 * Implements the settings file's line grammar and its read and write operations. Each read loads
 * the whole file into a MemIniFile and asks it. Each write reads the current bytes, lets a
 * MemIniFile change the one key, and replaces the file with the result. The static helpers parse
 * single lines and find sections and keys in a list of lines, always taking the first match.
 */
#include "platform/IniFile.h"

#include "platform/AsciiCase.h"
#include "platform/FileUtils.h"
#include "platform/MemIniFile.h"
#include "platform/PlatformError.h"

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Trims spaces and tabs within [begin, end) only: "  a b \t" over its full range gives "a b".
std::string Trim(const std::string& text, std::size_t begin, std::size_t end) {
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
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
  // "  [ Main ] x" gives "Main", and so does "[Main" without its "]".
  std::size_t open = line.find_first_not_of(" \t");
  if (open == std::string::npos || line[open] != '[') return false;
  std::size_t close = line.find(']', open + 1);
  name = Trim(line, open + 1, close == std::string::npos ? line.size() : close);
  return true;
}

bool IniFile::ParseKeyLine(const std::string& line, std::string& key, std::string& value) {
  std::size_t first = line.find_first_not_of(" \t");
  // A line starting with ";" is a comment and one starting with "[" is a header, so neither is a
  // key. "a = b " yields key "a" and value "b", while "=x" yields an empty key.
  if (first == std::string::npos || line[first] == ';' || line[first] == '[') return false;
  std::size_t equals = line.find('=', first);
  if (equals == std::string::npos) return false;
  key = Trim(line, first, equals);
  value = Trim(line, equals + 1, line.size());
  return true;
}

bool IniFile::SameName(const std::string& a, const std::string& b) { return SameAsciiText(a, b); }

int IniFile::FindSection(const StringList& lines, const std::string& section) {
  std::string name;
  for (int i = 0; i < lines.Count(); ++i)
    if (ParseSectionHeader(lines[i], name) && SameName(name, section)) return i;
  return -1;
}

int IniFile::SectionEnd(const StringList& lines, int headerIndex) {
  std::string name;
  // Any header ends the section, even a repeat of the same name, so a later duplicate's keys fall
  // outside this range.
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

bool IniFile::Load(MemIniFile& file) const {
  std::string bytes;
  // Any failure to read, a missing file included, makes every read return its default.
  if (ReadFileBytes(fileName_, bytes) != ERROR_SUCCESS) return false;
  file.SetText(bytes);
  return true;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  MemIniFile file(fileName_);
  return Load(file) ? file.ReadString(section, key, defaultValue) : defaultValue;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const {
  MemIniFile file(fileName_);
  return Load(file) ? file.ReadInteger(section, key, defaultValue) : defaultValue;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  // Any nonzero number is true: "2" reads true, while "yes" is no number and gives the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  const std::string failure = "Unable to write to " + fileName_;
  std::string bytes;
  DWORD error = ReadFileBytes(fileName_, bytes);
  // Only a file that is not there may be started afresh; one that exists but
  // cannot be read must not be overwritten with a single key.
  if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
    throw PlatformError(failure);
  // A missing file starts from no bytes, so the written file holds just this section and key.
  MemIniFile file(fileName_);
  file.SetText(bytes);
  file.WriteString(section, key, value);
  ReplaceFileAtomically(fileName_, file.Text(), failure);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace platform

#pragma once

#include "platform/StringList.h"

#include <string>
#include <utility>

namespace platform {

class MemIniFile;

// A settings file of "[section]" headers and "key=value" lines. Every read
// goes to the file afresh, since another program (Notepad, most of all) may
// change it between two operations; every write replaces the file whole.
// A UTF-8 byte-order mark at its start is read past and kept (MemIniFile).
//
// Reading: section and key names match without regard to letter case (ASCII);
// blanks (space, tab) around names and values are dropped, quotes are kept; a
// line whose first non-blank character is ";" is a comment, while a key may
// well begin with "#". When a section or a key occurs twice, the first counts.
class IniFile {
 public:
  static constexpr int kMaxValueLength = 2047;

  explicit IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  // Decimal with an optional sign, or hexadecimal after "0x"; anything else,
  // or a number outside 32 bits, gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  // A write replaces the key's line in place; a missing key goes after the
  // section's last non-blank line, a missing section to the end of the file.
  // Throws PlatformError "Unable to write to <path>" and leaves the file as it
  // was when the file cannot be replaced.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // The line grammar the operations above share, for code that edits the
  // file as a list of lines and must agree with them on what a line is.
  static bool ParseSectionHeader(const std::string& line, std::string& name);
  static bool ParseKeyLine(const std::string& line, std::string& key, std::string& value);
  static bool SameName(const std::string& a, const std::string& b);
  static bool IsBlankLine(const std::string& line);
  static std::string SectionHeaderLine(const std::string& section) { return "[" + section + "]"; }
  static std::string KeyLine(const std::string& key, const std::string& value) { return key + "=" + value; }
  // Position of the section's first header line, or -1.
  static int FindSection(const StringList& lines, const std::string& section);
  // Position just past the section's lines: the next header line, or Count().
  static int SectionEnd(const StringList& lines, int headerIndex);
  // Position of the key's first line within the section, or -1.
  static int FindKey(const StringList& lines, int headerIndex, const std::string& key);

 private:
  // False when the file cannot be read.
  bool Load(MemIniFile& file) const;

  std::string fileName_;
};

}  // namespace platform

#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "platform/StringList.h"

namespace platform {

// The lines of a settings file held in memory, read and changed with the
// grammar and the line effects of IniFile, then handed back as one text, so
// that many changes can reach the file in one replacement.
//
// The text forms Notepad saves in are kept: a file that begins with the
// UTF-8 byte-order mark is read as UTF-8, one that begins with the UTF-16LE
// mark ("Unicode") as UTF-16, and each is written back in its form, every
// line that was not changed as it was and every changed one in the
// characters of its ANSI text. Their lines are read in the ANSI code page,
// where a character that the page lacks shows as "?". A file without a mark
// is ANSI text, read and written as bytes.
class MemIniFile {
 public:
  // The name is only used in error messages.
  explicit MemIniFile(std::string fileName = std::string()) : fileName_(std::move(fileName)) {}

  const std::string& FileName() const { return fileName_; }

  enum class Form { Ansi, Utf8Mark, Utf16 };

  void SetText(const std::string& bytes);
  std::string Text() const;
  Form TextForm() const { return form_; }
  // Empty, or why the bytes read are no settings text: NUL bytes in a file
  // without the Unicode mark, an odd length or a NUL character after it, or
  // bytes that are no UTF-8 after the UTF-8 mark.
  const std::string& Fault() const { return fault_; }
  // True when the lines hold nothing but blanks.
  bool HoldsNothing() const;
  // The first section name that stands in two header lines (letter case
  // aside), or empty.
  std::string DuplicateSection() const;

  // For edits line by line; the lines keep the grammar of IniFile.
  const StringList& Lines() const { return lines_; }
  StringList& Lines();

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;

  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
  // The value in the characters the file holds, also those that ReadString
  // gives as "?" because the ANSI code page lacks them.
  std::wstring ReadWideString(const std::string& section, const std::string& key,
                              const std::wstring& defaultValue) const;

  // The line effects of IniFile's writes, except that a write of the value
  // a key line already reads as leaves that line as it stands. A section, key or value holding a
  // line break changes nothing and throws PlatformError "Unable to write to
  // <file name>": the rest would read as lines of their own. So does any
  // write while Fault() is not empty.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // The checks of the writes, for callers that test values before writing.
  static bool HoldsLineBreak(const std::string& text);
  // Decimal with an optional sign, or hexadecimal after "0x", in 32 bits.
  static bool ParseInteger(const std::string& text, int& value);

 private:
  // Position of the section's first header line, or -1.
  int SectionHeader(const std::string& section) const;
  bool FindValue(const std::string& section, const std::string& key, std::string& value) const;
  int FindValueLine(const std::string& section, const std::string& key) const;
  std::wstring WideLineAt(int index) const;

  std::string fileName_;
  StringList lines_;
  Form form_ = Form::Ansi;
  std::string fault_;
  // Lower-case section name to its first header line; rebuilt after a
  // change that moves lines, so a file of many sections reads in one pass.
  mutable std::unordered_map<std::string, int> sections_;
  mutable bool indexed_ = false;
};

}  // namespace platform

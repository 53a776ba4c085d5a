/*
 * Keeps two parallel vectors, lines_ and objects_, which every mutator grows, shrinks or reorders
 * together so index i of one matches index i of the other. Indexed access goes through CheckIndex,
 * which throws PlatformError outside [0, limit). Text joins lines with CR LF, SetText splits on
 * any line end, and file loading and saving go through those two.
 */
#include "platform/StringList.h"

#include "platform/FileUtils.h"
#include "platform/PlatformError.h"

namespace platform {

void StringList::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit) throw PlatformError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& StringList::Get(int index) const {
  CheckIndex(index, Count());
  return lines_[static_cast<std::size_t>(index)];
}

void StringList::Put(int index, const std::string& line) {
  CheckIndex(index, Count());
  lines_[static_cast<std::size_t>(index)] = line;
}

const StringList::ObjectPtr& StringList::ObjectAt(int index) const {
  CheckIndex(index, Count());
  return objects_[static_cast<std::size_t>(index)];
}

void StringList::PutObject(int index, ObjectPtr object) {
  CheckIndex(index, Count());
  objects_[static_cast<std::size_t>(index)] = std::move(object);
}

int StringList::Add(const std::string& line) { return AddObject(line, nullptr); }

int StringList::AddObject(const std::string& line, ObjectPtr object) {
  lines_.push_back(line);
  objects_.push_back(std::move(object));
  return Count() - 1;
}

void StringList::Insert(int index, const std::string& line) {
  // A limit of Count()+1 lets index equal Count(): on a 3-line list, indices 0 to 3 are accepted
  // and 3 appends.
  CheckIndex(index, Count() + 1);
  lines_.insert(lines_.begin() + index, line);
  // The new line carries no object, keeping objects_ the same length as lines_.
  objects_.insert(objects_.begin() + index, nullptr);
}

void StringList::Delete(int index) {
  CheckIndex(index, Count());
  lines_.erase(lines_.begin() + index);
  objects_.erase(objects_.begin() + index);
}

int StringList::IndexOf(const std::string& line) const {
  for (int i = 0; i < Count(); ++i)
    if (lines_[static_cast<std::size_t>(i)] == line) return i;
  return -1;
}

std::string StringList::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void StringList::SetText(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The loop stops once start reaches the end, so a final line end adds no empty line: "a\n" gives
  // one line and empty text gives none.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF is skipped as one ending, so "a\r\nb" gives two lines; a lone CR or LF skips one byte,
    // so "a\n\nb" gives a, an empty line, b.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  // Lines are built in a local and swapped in at the end; every old object is dropped.
  lines_.swap(lines);
  objects_.assign(lines_.size(), nullptr);
}

void StringList::LoadFromFile(const std::string& path) {
  std::string bytes;
  DWORD error = ReadFileBytes(path, bytes);
  // The throw comes before SetText, which is why a failed read leaves the lines untouched.
  if (error != ERROR_SUCCESS) throw PlatformError(CannotOpenFileText(path, error));
  SetText(bytes);
}

void StringList::SaveToFile(const std::string& path) const {
  ReplaceFileAtomically(path, Text());
}

}  // namespace platform

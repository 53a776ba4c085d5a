#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// An ordered list of 8-bit text lines that loads from and saves to a text
// file. A line holds any byte except carriage return and line feed.
//
// Each line may carry an object of the caller's, as where the line came
// from: it stays with its line when the line's text is replaced and goes
// with it when the line is deleted; lines added or inserted carry none.
class StringList {
 public:
  class Object {
   public:
    virtual ~Object() = default;
  };
  using ObjectPtr = std::shared_ptr<const Object>;

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Get(int index) const;
  void Put(int index, const std::string& line);
  const std::string& operator[](int index) const { return Get(index); }

  const ObjectPtr& ObjectAt(int index) const;
  void PutObject(int index, ObjectPtr object);

  // Returns the new line's index.
  int Add(const std::string& line);
  int AddObject(const std::string& line, ObjectPtr object);
  // index may be Count(), which appends.
  void Insert(int index, const std::string& line);
  void Delete(int index);
  void Clear() {
    lines_.clear();
    objects_.clear();
  }
  // Exact comparison; -1 when no line matches.
  int IndexOf(const std::string& line) const;

  // Every line followed by CR LF.
  std::string Text() const;
  // Splits at CR LF, CR alone or LF alone; a line end at the very end starts
  // no further line.
  void SetText(const std::string& text);

  // A failed load leaves the list as it was.
  void LoadFromFile(const std::string& path);
  // Replaces the file whole; a failed save leaves the old file as it was.
  void SaveToFile(const std::string& path) const;

 private:
  void CheckIndex(int index, int limit) const;

  std::vector<std::string> lines_;
  std::vector<ObjectPtr> objects_;  // one per line
};

}  // namespace platform

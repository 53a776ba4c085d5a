#pragma once

#include <string>
#include <utility>
#include <vector>

#include "manager/NetshBatch.h"
#include "manager/ProfileDeletion.h"
#include "platform/FileLock.h"
#include "platform/MemIniFile.h"

namespace orvel {

// The names the settings file uses.
extern const char kGeneralSection[];        // "Orvel Settings"
extern const char kProfileSectionPrefix[];  // "Profile", before the number
extern const char kCountKey[];              // "#_profiles"
extern const char kLastAppliedKey[];        // "last_pai"

// "Profile" and the number: the section of profile n.
std::string ProfileSection(int number);

// The count is trusted only as plain decimal digits, at most 9 of them:
// anything more (a comment after it, a sign, a hexadecimal form) says the
// file was edited by hand.
bool ParsePlainCount(const std::string& text, int& count);

// One profile as its section holds it. The connection name is not stored
// on its own: it is the end of profile_name, and Settings() splits it off.
struct StoredProfile : ProfileValues {
  std::string name;  // profile_name: the profile name, " - " and the connection name
  int applied = 0;   // profile_applied as an integer
  // False when the connection part of profile_name holds a character that
  // the ANSI code page lacks (a Unicode or UTF-8 settings file): name then
  // shows "?" in its place, and the name would reach netsh as no interface's.
  // Such a character in the name part only shows as "?".
  bool connectionExact = true;

  // The values an activation puts into the batch file; namePart gets the
  // profile-name part of profile_name.
  ProfileSettings Settings(std::string& namePart) const;
};

// What the settings file lists, read in one pass.
struct ProfileListing {
  struct Entry {
    std::string name;
    bool active = false;  // profile_applied exactly 1
  };
  // Profiles 1, 2, ... as far as the count says and their sections are there.
  std::vector<Entry> profiles;
  int lastApplied = 0;
};

// The settings file's model: its key names, its profiles, the count and the
// active marks, for every operation that reads or writes it.
//
// The store keeps the file as it loaded or last wrote it, parsed once, and
// shows and applies that. A write happens only while the file on disk still
// holds exactly those bytes, so nothing is written over what the window did
// not show, and every write is one replacement of the whole file, so it
// lands whole or not at all. Every write holds the file's FileLock from that
// check to its replacement, so that of two Orvels writing at one moment the
// later one finds the file changed and is refused.
class ProfileStore {
 public:
  explicit ProfileStore(std::string path) : path_(std::move(path)), file_(path_) {}

  const std::string& Path() const { return path_; }

  // Reads the file once. When it cannot be read, holds no text (NUL bytes in
  // a form other than Unicode), a section name twice, neither a count nor a
  // profile section while it is not empty, or a count that is no plain
  // number or disagrees with the sections present, Problem() says so and
  // nothing is written until the file is mended and loaded again. An empty
  // file holds no profiles, as a missing one.
  ProfileListing Load();
  // Empty, or what is wrong with the file as loaded, as the end of a
  // sentence that begins with the file's name.
  const std::string& Problem() const { return problem_; }
  // The notice for a problem found by Load().
  std::string ProblemMessage() const;

  // Profile n as the store holds it; what is missing reads as its default.
  StoredProfile Read(int number) const;

  // The count, then profile n's 13 keys, as one replacement of the file.
  // Profile n is written with count profiles listed: the profiles the store
  // holds, one more for a new profile, which takes the number count and a
  // section that is not there yet; n must lie in 1..count. Every check comes
  // before anything is written: the result is empty when the save landed,
  // else the refusal in words for the user, and nothing was written. A file
  // that cannot be replaced throws "Unable to write to <path>".
  std::string Save(int number, int count, const StoredProfile& profile, bool isNew);

  // The file as it is to be with profile n the one active profile: last_pai
  // := n, profile n's profile_applied := applied and every other profile's
  // that is not 0 := 0. Empty when next holds it, else why not (the file
  // changed since it was loaded, does not read as Orvel writes it, or lock
  // is not held), for the activation's refusal. An activation holds the
  // file's lock from here to CommitMarks, so that no other Orvel's
  // activation runs in between.
  std::string ComposeMarks(const platform::FileLock& lock, int number, bool applied, platform::MemIniFile& next);
  // "Unable to write to <path>" when the file could not be replaced now
  // (read-only, locked, a folder that takes no file), else empty.
  std::string WriteRefusal() const;
  // Writes what ComposeMarks gave, while the file still holds what was
  // loaded. Empty when it landed; else why not, as ComposeMarks says it or
  // "Unable to write to <path>" when the file could not be replaced, and
  // nothing was written.
  std::string CommitMarks(const platform::FileLock& lock, platform::MemIniFile next);

  // Deletes profile d as DeleteProfileSection does, as one replacement.
  DeletionResult Delete(int d, int lastApplied);

 private:
  // Empty while the file holds what was loaded or last written; an empty
  // file stands for a missing one and the other way round, and is then what
  // the store holds, so that a write keeps its text form. Else why it is
  // not, in sentences, after which the refusal says what was not done.
  // Refuses also when lock is not held: another Orvel is writing the file,
  // or no lock could be made.
  std::string ChangedRefusal(const platform::FileLock& lock);
  // Replaces the file with the text of next; on success next is what the
  // store holds.
  unsigned long Replace(platform::MemIniFile next);

  std::string path_;
  bool loaded_ = false;
  bool readable_ = true;
  bool existed_ = false;
  // The file as loaded or last written: parsed, and the bytes the disk must
  // still hold for a write to go ahead.
  platform::MemIniFile file_;
  std::string bytes_;
  int listed_ = 0;
  std::string problem_;
};

}  // namespace orvel

/*
 * Keeps the profiles in an INI settings file, held in memory as a MemIniFile together with the
 * exact bytes last read or written. Load parses the file, lists the Profile<n> sections and
 * records in problem_ the first inconsistency it finds, which then blocks every write. Save,
 * Delete and the activation's marks (ComposeMarks, then CommitMarks) each call ChangedRefusal with
 * a FileLock, which compares the file on disk with bytes_, then edit a copy of file_ and hand it
 * to Replace. Replace writes the copy atomically and adopts it only on success, so the next
 * comparison matches the disk.
 */
#include "manager/ProfileStore.h"

#include <climits>
#include <utility>

#include "manager/ProfileText.h"
#include "platform/CodePage.h"
#include "platform/FileLock.h"
#include "platform/FileUtils.h"
#include "platform/MemIniFile.h"
#include "platform/PlatformError.h"

namespace orvel {

// Shared with ProfileDeletion, which finds this section and these keys in the raw lines.
const char kGeneralSection[] = "Orvel Settings";
const char kProfileSectionPrefix[] = "Profile";
const char kCountKey[] = "#_profiles";
const char kLastAppliedKey[] = "last_pai";

namespace {

using platform::MemIniFile;

const char kNameKey[] = "profile_name";
const char kAppliedKey[] = "profile_applied";
const char kNothingSaved[] = "Nothing was saved.";

// Drops trailing dots so that a system message can sit inside a sentence that ends with its own
// full stop.
std::string WithoutFullStop(std::string text) {
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The 13 keys of a profile section, in the order they are written, and the
// member each one fills: a text, a switch ("1" or "0") or a number.
struct ProfileKey {
  const char* name;
  // Each row sets exactly one of the three members; Read and WriteProfile test text, then flag,
  // and otherwise use number.
  std::string StoredProfile::*text;
  bool StoredProfile::*flag;
  int StoredProfile::*number;
};

// Read and WriteProfile both walk this table, so a key added here is read and written alike.
const ProfileKey kProfileKeys[] = {
    {kNameKey, &StoredProfile::name, nullptr, nullptr},
    {"IP", &StoredProfile::ip, nullptr, nullptr},
    {"SM", &StoredProfile::sm, nullptr, nullptr},
    {"GW", &StoredProfile::gw, nullptr, nullptr},
    {"DNS1", &StoredProfile::dns1, nullptr, nullptr},
    {"DNS2", &StoredProfile::dns2, nullptr, nullptr},
    {"proxy_IP", &StoredProfile::proxyIp, nullptr, nullptr},
    {"proxy_port", &StoredProfile::proxyPort, nullptr, nullptr},
    {"use_ip", &StoredProfile::useIp, nullptr, nullptr},
    {"use_dns", &StoredProfile::useDns, nullptr, nullptr},
    {"use_proxy", nullptr, &StoredProfile::useProxy, nullptr},
    {"kill_browsers", nullptr, &StoredProfile::killBrowsers, nullptr},
    {kAppliedKey, nullptr, nullptr, &StoredProfile::applied},
};

// Writes all 13 keys of [Profile<number>] in table order; the applied key gets 0 whatever p holds.
void WriteProfile(MemIniFile& file, int number, const StoredProfile& p) {
  const std::string section = ProfileSection(number);
  for (const ProfileKey& key : kProfileKeys) {
    if (key.text) {
      file.WriteString(section, key.name, p.*key.text);
    } else if (key.flag) {
      file.WriteBool(section, key.name, p.*key.flag);
    } else {
      // A saved profile is no active one until it is activated.
      file.WriteInteger(section, key.name, 0);
    }
  }
}

// Nothing but a byte-order mark, blanks and line ends: no profiles, as a
// file that is not there.
bool HoldsNothing(const std::string& bytes) {
  MemIniFile file;
  file.SetText(bytes);
  // A parse fault rules out "nothing", so a file that cannot be parsed never counts as empty in
  // ChangedRefusal.
  return file.Fault().empty() && file.HoldsNothing();
}

// Only the text members are tested; the switches and the number are written by the program itself.
bool HoldsLineBreak(const StoredProfile& p) {
  for (const ProfileKey& key : kProfileKeys) {
    if (key.text && MemIniFile::HoldsLineBreak(p.*key.text)) return true;
  }
  return false;
}

}  // namespace

std::string ProfileSection(int number) { return kProfileSectionPrefix + std::to_string(number); }

// At most nine digits keep the value below 10^9, within int. Leading zeros pass ("007" gives 7); a
// sign, a blank or empty text fails and leaves count as it was.
bool ParsePlainCount(const std::string& text, int& count) {
  if (text.empty() || text.size() > 9) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  count = value;
  return true;
}

// namePart receives the other part of profile_name; connectionExact is carried over from Read.
ProfileSettings StoredProfile::Settings(std::string& namePart) const {
  ProfileSettings settings;
  static_cast<ProfileValues&>(settings) = *this;
  SplitProfileName(name, namePart, settings.connection);
  settings.connectionExact = connectionExact;
  return settings;
}

// Every member is reset first, so a second Load keeps nothing of the first. A file that is not
// there lists nothing and is no problem; one that cannot be read sets readable_ false.
ProfileListing ProfileStore::Load() {
  loaded_ = true;
  readable_ = true;
  existed_ = false;
  listed_ = 0;
  file_ = MemIniFile(path_);
  bytes_.clear();
  problem_.clear();
  ProfileListing listing;
  std::string bytes;
  const DWORD error = platform::ReadFileBytes(path_, bytes);
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return listing;
  existed_ = true;
  if (error != ERROR_SUCCESS) {
    readable_ = false;
    problem_ = "cannot be read: " + WithoutFullStop(platform::SystemErrorMessage(error));
    return listing;
  }
  file_.SetText(bytes);
  // Kept even when the text has a fault, so ChangedRefusal still compares against what was read.
  bytes_ = std::move(bytes);
  if (!file_.Fault().empty()) {
    problem_ = file_.Fault();
    return listing;
  }
  // A section pasted twice would be shown once and deleted twice.
  const std::string twice = file_.DuplicateSection();
  if (!twice.empty()) problem_ = "holds the section [" + twice + "] twice";
  listing.lastApplied = file_.ReadInteger(kGeneralSection, kLastAppliedKey, 0);
  const bool hasCount = file_.ValueExists(kGeneralSection, kCountKey);
  const std::string countText = file_.ReadString(kGeneralSection, kCountKey, "");
  int count = 0;
  const bool plainCount = ParsePlainCount(countText, count);
  // Only the first problem is kept, so a duplicated section outranks a bad count.
  if (problem_.empty() && hasCount && !plainCount) {
    problem_ = "holds \"" + std::string(kCountKey) + "=" + countText + "\", which is no plain number of profiles";
  }
  // A count that cannot be trusted lists the sections that are there.
  const int limit = hasCount && plainCount ? count : INT_MAX;
  // Listing stops at the first missing section: with Profile1, Profile2 and Profile4 present, two
  // profiles are listed.
  for (int n = 1; n <= limit && file_.SectionExists(ProfileSection(n)); ++n) {
    const std::string section = ProfileSection(n);
    listing.profiles.push_back(
        {file_.ReadString(section, kNameKey, ""), file_.ReadInteger(section, kAppliedKey, 0) == 1});
  }
  const int listed = static_cast<int>(listing.profiles.size());
  listed_ = listed;
  // After an earlier problem the count is not compared with the sections.
  if (!problem_.empty()) return listing;
  const std::string says = "says " + std::string(kCountKey) + "=" + std::to_string(count);
  if (!hasCount) {
    if (listed > 0) {
      problem_ = "has no " + std::string(kCountKey) + " line, but holds a [" + ProfileSection(1) + "] section";
    } else if (!file_.HoldsNothing()) {
      problem_ = "holds neither a " + std::string(kCountKey) + " line nor a [" + ProfileSection(1) + "] section";
    }
  } else if (listed < count) {
    // For example, "#_profiles=3" with only Profile1 and Profile2 gives "says #_profiles=3, but
    // has no [Profile3] section".
    problem_ = says + ", but has no [" + ProfileSection(listed + 1) + "] section";
  } else if (file_.SectionExists(ProfileSection(listed + 1))) {
    problem_ = says + ", but also holds a [" + ProfileSection(listed + 1) + "] section";
  }
  return listing;
}

std::string ProfileStore::ProblemMessage() const {
  const std::string what = "The settings file " + path_ + " " + problem_ + ".\r\n\r\n";
  if (!readable_) {
    return what +
           "No profiles are listed, and nothing is saved, deleted or activated until Orvel can read the file: "
           "close the program that holds it and restart Orvel.";
  }
  return what +
         "Orvel lists the profiles it could read, but saves, deletes and activates nothing until the file is "
         "mended: correct it (\"Open Orvel.ini\" opens it in Notepad) and restart Orvel.";
}

StoredProfile ProfileStore::Read(int number) const {
  const std::string section = ProfileSection(number);
  StoredProfile p;
  for (const ProfileKey& key : kProfileKeys) {
    if (key.text) {
      p.*key.text = file_.ReadString(section, key.name, "");
    } else if (key.flag) {
      p.*key.flag = file_.ReadBool(section, key.name, false);
    } else {
      p.*key.number = file_.ReadInteger(section, key.name, 0);
    }
  }
  std::wstring namePart, connection;
  // The name is read again in UTF-16 only to learn whether its connection part survives the ANSI
  // code page; the converted text is thrown away and only the flag kept.
  SplitProfileName(file_.ReadWideString(section, kNameKey, std::wstring()), namePart, connection);
  platform::FromWide(connection, CP_ACP, p.connectionExact);
  return p;
}

// Checks in this order: loaded, no load problem, lock held, file readable, file unchanged. The
// first check that fails gives the refusal; an empty result lets the write go on.
std::string ProfileStore::ChangedRefusal(const platform::FileLock& lock) {
  const std::string file = "The settings file " + path_;
  if (!loaded_) return file + " was not loaded.";
  if (!problem_.empty()) return file + " " + problem_ + ". Mend the file and restart Orvel.";
  if (lock.Error() == WAIT_TIMEOUT) return file + " is being written by another Orvel. Try again in a moment.";
  if (!lock.Held()) {
    return file + " cannot be locked against another Orvel's writes: " +
           WithoutFullStop(platform::SystemErrorMessage(lock.Error())) + ".";
  }
  std::string now;
  const DWORD error = platform::ReadFileBytes(path_, now);
  const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  if (error != ERROR_SUCCESS && !missing) {
    return file + " cannot be read: " + WithoutFullStop(platform::SystemErrorMessage(error)) + ".";
  }
  // Unchanged means the file is still present, or still absent, as it was at loading, and holds
  // the same bytes.
  if (missing == !existed_ && now == bytes_) return std::string();
  // Notepad makes an empty file when "Open Orvel.ini" is pressed before the
  // first save: it holds no profiles, as before.
  if ((!existed_ || HoldsNothing(bytes_)) && (missing || HoldsNothing(now))) {
    // Both states hold nothing, so the store adopts the file as it is now and the coming write
    // replaces it.
    file_ = MemIniFile(path_);
    if (!missing) file_.SetText(now);
    bytes_ = missing ? std::string() : now;
    existed_ = !missing;
    return std::string();
  }
  return file + " was changed since Orvel loaded it. Restart Orvel to load it as it is now.";
}

// With 3 profiles listed, an edit needs count 3 and number 1 to 3, and a new profile needs count 4
// and number 4.
std::string ProfileStore::Save(int number, int count, const StoredProfile& profile, bool isNew) {
  // The window's count must be the store's: the profiles loaded, one more
  // for a new one, which goes at the end.
  if (number < 1 || number > count || count != (isNew ? listed_ + 1 : listed_) || (isNew && number != count)) {
    return "Profile " + std::to_string(number) + " is not among the " + std::to_string(listed_) + " profiles listed. " +
           kNothingSaved;
  }
  // Checked before the lock is taken, so a refused value never touches the file.
  if (HoldsLineBreak(profile))
    return "A value of the profile holds a line break, which the settings file cannot hold. " +
           std::string(kNothingSaved);
  // From the check to the replacement no other Orvel writes the file.
  const platform::FileLock lock(path_);
  const std::string refusal = ChangedRefusal(lock);
  if (!refusal.empty()) return refusal + " " + kNothingSaved;
  // A new profile never takes the place of a section already there.
  if (isNew && file_.SectionExists(ProfileSection(number))) {
    return "The settings file " + path_ + " already holds a [" + ProfileSection(number) +
           "] section. Mend the file and restart Orvel. " + kNothingSaved;
  }
  // The edit goes to a copy, so file_ keeps the loaded state when the write fails.
  MemIniFile next = file_;
  // An empty file is started afresh, in its text form.
  if (next.HoldsNothing()) next.Lines().Clear();
  next.WriteInteger(kGeneralSection, kCountKey, count);
  WriteProfile(next, number, profile);
  // A failed write throws, leaving listed_, file_ and bytes_ as they were.
  if (Replace(std::move(next)) != ERROR_SUCCESS) throw platform::PlatformError("Unable to write to " + path_);
  listed_ = count;
  return std::string();
}

// Only composes: next receives the marks, and nothing is written until CommitMarks.
std::string ProfileStore::ComposeMarks(const platform::FileLock& lock, int number, bool applied, MemIniFile& next) {
  const std::string refusal = ChangedRefusal(lock);
  if (!refusal.empty()) return refusal;
  next = file_;
  next.WriteInteger(kGeneralSection, kLastAppliedKey, number);
  // Every other mark goes, also one that a hand edit or a copied file left:
  // one active profile, one disabled tray entry.
  for (int n = 1; n <= listed_; ++n) {
    // A mark is cleared only where a nonzero one stands, so sections without the key get none
    // added.
    if (n != number && next.ReadInteger(ProfileSection(n), kAppliedKey, 0) != 0)
      next.WriteBool(ProfileSection(n), kAppliedKey, false);
  }
  next.WriteBool(ProfileSection(number), kAppliedKey, applied);
  return std::string();
}

// Only asks whether the file could be replaced; nothing is written.
std::string ProfileStore::WriteRefusal() const {
  return platform::CheckReplaceable(path_) == ERROR_SUCCESS ? std::string() : "Unable to write to " + path_;
}

std::string ProfileStore::CommitMarks(const platform::FileLock& lock, MemIniFile next) {
  // The activation did other things since it composed the marks.
  const std::string refusal = ChangedRefusal(lock);
  if (!refusal.empty()) return refusal;
  return Replace(std::move(next)) == ERROR_SUCCESS ? std::string() : "Unable to write to " + path_;
}

// A refusal from ChangedRefusal or DeleteProfileSection leaves the file untouched and returns the
// lastApplied passed in; only a failed write throws.
DeletionResult ProfileStore::Delete(int d, int lastApplied) {
  const platform::FileLock lock(path_);
  const std::string refusal = ChangedRefusal(lock);
  if (!refusal.empty()) return {false, refusal + " " + kNothingDeleted, lastApplied};
  MemIniFile next = file_;
  DeletionResult result = DeleteProfileSection(next.Lines(), d, lastApplied);
  if (!result.ok) return result;
  const DWORD error = Replace(std::move(next));
  if (error != ERROR_SUCCESS) {
    throw platform::PlatformError(platform::CannotCreateFileText(path_, error));
  }
  // One profile fewer is listed, matching the #_profiles value that was just written.
  --listed_;
  return result;
}

// The text is kept as bytes_, so the next ChangedRefusal compares with exactly what was written;
// when the replacement fails, nothing in the store changes.
unsigned long ProfileStore::Replace(MemIniFile next) {
  std::string bytes = next.Text();
  const DWORD error = platform::TryReplaceFileAtomically(path_, bytes);
  if (error == ERROR_SUCCESS) {
    file_ = std::move(next);
    bytes_ = std::move(bytes);
    existed_ = true;
  }
  return error;
}

}  // namespace orvel

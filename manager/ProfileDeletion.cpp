#include "manager/ProfileDeletion.h"

#include "manager/ProfileStore.h"
#include "platform/IniFile.h"

#include <cstring>
#include <utility>
#include <vector>

namespace orvel {

const char kNothingDeleted[] = "No profile was deleted.";

namespace {

using platform::IniFile;

// k for a section name the reader takes for "Profile" + k, else 0.
int ProfileNumber(const std::string& name) {
  const std::size_t prefix = std::strlen(kProfileSectionPrefix);
  if (name.size() <= prefix || name.size() > prefix + 9 ||
      !IniFile::SameName(name.substr(0, prefix), kProfileSectionPrefix))
    return 0;
  if (name[prefix] == '0') return 0;
  int k = 0;
  for (std::size_t i = prefix; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    k = k * 10 + (name[i] - '0');
  }
  return k;
}

DeletionResult Refused(const std::string& why, int lastApplied) {
  return {false, why + " " + kNothingDeleted, lastApplied};
}

}  // namespace

DeletionResult DeleteProfileSection(platform::StringList& lines, int d, int lastApplied) {
  const int general = IniFile::FindSection(lines, kGeneralSection);
  if (general < 0) return Refused("The settings file has no [Orvel Settings] section.", lastApplied);
  const int countLine = IniFile::FindKey(lines, general, kCountKey);
  if (countLine < 0) return Refused("The settings file has no #_profiles line in [Orvel Settings].", lastApplied);
  std::string key, value;
  IniFile::ParseKeyLine(lines[countLine], key, value);
  int count = 0;
  // The one number the deletion trusts to decide which sections to renumber.
  if (!ParsePlainCount(value, count))
    return Refused("#_profiles in the settings file holds \"" + value + "\", which is no plain number of profiles.",
                   lastApplied);
  if (d < 1 || d > count)
    return Refused("The settings file counts " + std::to_string(count) + " profiles, so it holds no profile " +
                       std::to_string(d) + ".",
                   lastApplied);

  std::vector<std::pair<int, int>> cuts;       // [header, end) of every section of profile d
  std::vector<std::pair<int, int>> renumbers;  // header position, new number
  std::string name;
  for (int i = 0; i < lines.Count(); ++i) {
    if (!IniFile::ParseSectionHeader(lines[i], name)) continue;
    const int k = ProfileNumber(name);
    if (k == d)
      cuts.emplace_back(i, IniFile::SectionEnd(lines, i));
    else if (k > d && k <= count)
      renumbers.emplace_back(i, k - 1);
  }
  if (cuts.empty()) return Refused("The settings file has no [" + ProfileSection(d) + "] section.", lastApplied);

  // Everything is decided; from here on only replacements, then the cuts from
  // the bottom up, so no position found above goes stale.
  for (const auto& [header, number] : renumbers)
    lines.Put(header, IniFile::SectionHeaderLine(ProfileSection(number)));
  lines.Put(countLine, IniFile::KeyLine(kCountKey, std::to_string(count - 1)));
  int newLastApplied = lastApplied;
  if (lastApplied >= d) {
    newLastApplied = lastApplied > d ? lastApplied - 1 : 0;
    const int lastLine = IniFile::FindKey(lines, general, kLastAppliedKey);
    if (lastLine >= 0) lines.Put(lastLine, IniFile::KeyLine(kLastAppliedKey, std::to_string(newLastApplied)));
  }
  for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut)
    for (int i = cut->second - 1; i >= cut->first; --i) lines.Delete(i);
  return {true, std::string(), newLastApplied};
}

}  // namespace orvel

#pragma once

#include "platform/StringList.h"

#include <string>

namespace orvel {

// The end of every refused deletion's text.
extern const char kNothingDeleted[];  // "No profile was deleted."

struct DeletionResult {
  bool ok = false;
  // Why nothing was changed, in words for the user; empty when ok.
  std::string error;
  // The new LastAppliedProfile (the one passed in when not ok).
  int lastApplied = 0;
};

// Deletes profile d from the settings file's lines, by sections rather than
// by line counts, so a file edited by hand loses no other profile's lines:
// - every section headed "Profile<d>" goes, from its header line up to the
//   next header line or the end;
// - the sections Profile<d+1> to Profile<N> get the headers Profile<d> to
//   Profile<N-1>; their other lines are not touched;
// - "#_profiles" in "Orvel Settings" becomes N - 1, and "last_pai", where the
//   file has it, the new LastAppliedProfile (greater than d: one less; d: 0;
//   less: unchanged), both replaced where they stand.
// Header and key lines are recognised as IniFile reads them (blanks around,
// names without regard to case), so the deletion cuts where the reader sees
// the sections end. When the file cannot be understood (no "Orvel Settings",
// no plain number as "#_profiles" in it, d outside 1 to N, no "Profile<d>"
// section)
// the lines are left exactly as they were and the result says why.
DeletionResult DeleteProfileSection(platform::StringList& lines, int d, int lastApplied);

}  // namespace orvel

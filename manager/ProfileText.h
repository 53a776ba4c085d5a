#pragma once

#include <string>

namespace orvel {

// Between the profile name and the connection name in profile_name: " - ".
extern const char* const ProfileNameSeparator;

// A stored profile_name is the profile name, " - " and the connection name.
// It is split at the first "- ": P is that occurrence's position counted from
// 1 (0 when there is none), the name part the first P - 2 characters (empty
// when P < 3), the interface part everything from character P + 2 on. Without
// a separator this gives an empty name and the value from its 2nd character.
void SplitProfileName(const std::string& value, std::string& namePart, std::string& interfacePart);
// The same on the characters a settings file holds: "- " is the same two
// characters in every ANSI code page, so both splits part the value alike.
void SplitProfileName(const std::wstring& value, std::wstring& namePart, std::wstring& interfacePart);

// True when the profile_name value that Save makes of these two names splits
// back into the very same two. A name that holds "- " or ends in "-" would
// be split inside the name, and the profile would later apply to an
// interface named after the rest of it.
bool ProfileNameSplitsBack(const std::string& name, const std::string& connection);

// The text of LE_ProfileID: five blanks and "20" for profile 20, seven blanks
// and the number for every other one, 10 to 19 included.
std::string ProfileIdText(int n);

}  // namespace orvel

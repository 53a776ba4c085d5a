/*
 * Splits a stored profile_name into its profile-name and connection parts, for narrow and wide
 * text alike, checks that a name and connection survive that split unchanged, and formats the text
 * of a profile number.
 */
#include "manager/ProfileText.h"

namespace orvel {

const char* const ProfileNameSeparator = " - ";

namespace {

template <typename Text>
void Split(const Text& value, Text& namePart, Text& interfacePart) {
  const typename Text::value_type separator[] = {'-', ' ', 0};
  const std::size_t found = value.find(separator);
  // p is the 1-based position of the '-' in "- ": for "Home - LAN" find gives 5 and p is 6, so the
  // name part is the first 4 characters, "Home", and the interface part starts at index 7, "LAN".
  const std::size_t p = found == Text::npos ? 0 : found + 1;
  namePart = p < 3 ? Text() : value.substr(0, p - 2);
  // Character P + 2 counted from 1 is index P + 1.
  interfacePart = p + 1 < value.size() ? value.substr(p + 1) : Text();
}

}  // namespace

void SplitProfileName(const std::string& value, std::string& namePart, std::string& interfacePart) {
  Split(value, namePart, interfacePart);
}

void SplitProfileName(const std::wstring& value, std::wstring& namePart, std::wstring& interfacePart) {
  Split(value, namePart, interfacePart);
}

bool ProfileNameSplitsBack(const std::string& name, const std::string& connection) {
  std::string namePart, interfacePart;
  SplitProfileName(name + ProfileNameSeparator + connection, namePart, interfacePart);
  return namePart == name && interfacePart == connection;
}

std::string ProfileIdText(int n) { return (n == 20 ? "     " : "       ") + std::to_string(n); }

}  // namespace orvel

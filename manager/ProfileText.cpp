#include "manager/ProfileText.h"

namespace orvel {

const char* const ProfileNameSeparator = " - ";

void SplitProfileName(const std::string& value, std::string& namePart, std::string& interfacePart) {
  const std::size_t found = value.find("- ");
  const std::size_t p = found == std::string::npos ? 0 : found + 1;
  namePart = p < 3 ? std::string() : value.substr(0, p - 2);
  // Character P + 2 counted from 1 is index P + 1.
  interfacePart = p + 1 < value.size() ? value.substr(p + 1) : std::string();
}

bool ProfileNameSplitsBack(const std::string& name, const std::string& connection) {
  std::string namePart, interfacePart;
  SplitProfileName(name + ProfileNameSeparator + connection, namePart, interfacePart);
  return namePart == name && interfacePart == connection;
}

std::string ProfileIdText(int n) { return (n == 20 ? "     " : "       ") + std::to_string(n); }

}  // namespace orvel

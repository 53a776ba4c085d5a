/*
 * Table tests for the profile text helpers: splitting a stored "name - interface" value, checking
 * that a name and connection split back unchanged, and padding a profile number for display.
 */
#include "manager/ProfileText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name ends one character before the first "- " and the interface starts two after it: "Work-
// B - LAN" has "- " at index 4, giving "Wor" and "B - LAN". With no "- ", as in "LAN", the name is
// empty and the interface loses its first character.
TEST(ProfileTextTest, SplitsAtTheFirstHyphenBlank) {
  const struct {
    const char* value;
    const char* name;
    const char* interfaceName;
  } cases[] = {
      {"Home - LAN", "Home", "LAN"},
      {"Home  - LAN", "Home ", "LAN"},
      {"A- B - LAN", "", "B - LAN"},
      {"Work- B - LAN", "Wor", "B - LAN"},
      {"LAN", "", "AN"},
      {"Office - Local Area Connection 2", "Office", "Local Area Connection 2"},
      {"- LAN", "", "LAN"},
      {"X - ", "X", ""},
      {"L", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // Both outputs start as "stale", so each case also checks that they are overwritten.
    std::string name = "stale", interfaceName = "stale";
    orvel::SplitProfileName(c.value, name, interfaceName);
    EXPECT_EQ(c.name, name) << "'" << c.value << "'";
    EXPECT_EQ(c.interfaceName, interfaceName) << "'" << c.value << "'";
  }
}

TEST(ProfileTextTest, ANameSplitsBackUnlessItHoldsHyphenBlankOrEndsInAHyphen) {
  const struct {
    const char* name;
    const char* connection;
    bool splitsBack;
  } cases[] = {
      {"Home", "LAN", true},
      {"Home ", "LAN", true},
      {"2nd-floor", "LAN", true},
      {"Floor -2", "LAN", true},
      {"Home", "LAN - 2", true},
      {"Home", "- LAN", true},
      {"", "LAN", true},
      {"Office - 2nd floor", "LAN", false},
      {"Office- 2nd floor", "LAN", false},
      {"- Office", "LAN", false},
      {"Office -", "LAN", false},
      {"-", "LAN", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.splitsBack, orvel::ProfileNameSplitsBack(c.name, c.connection)) << "'" << c.name << "'";
  }
}

TEST(ProfileTextTest, IdTextHasSevenBlanksExceptForTwenty) {
  const struct {
    int n;
    const char* text;
  } cases[] = {
      {1, "       1"}, {7, "       7"}, {10, "       10"}, {15, "       15"}, {19, "       19"}, {20, "     20"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, orvel::ProfileIdText(c.n)) << c.n;
}

}  // namespace

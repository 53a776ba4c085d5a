/*
 * Checks ComputerInfo against what Windows reports through GetVersionExA, and sets plausibility
 * bounds on the product name, computer name, processor brand and memory. BrandText strips blanks
 * and NULs from both ends of a raw processor brand string and keeps inner runs of blanks. The
 * component can be created by its class name once the shell components are registered.
 */
#include "platform/ComputerInfo.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "platform/ComponentClasses.h"
#include "platform/ShellComponents.h"

using platform::ComputerInfo;

TEST(ComputerInfo, ReportsWhatTheSystemSays) {
  ComputerInfo info(nullptr);
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(::GetVersionExA(&version));
  EXPECT_EQ(version.dwMajorVersion, info.OSVersionMajor());
  EXPECT_EQ(version.dwMinorVersion, info.OSVersionMinor());
  EXPECT_EQ(version.dwBuildNumber, info.OSVersionBuild());
  EXPECT_EQ(std::string(version.szCSDVersion), info.OSVersionCSDString());
  EXPECT_GE(info.OSVersionMajor(), 5u);

  EXPECT_FALSE(info.OSProductName().empty());
  const std::string name = info.LocalComputerName();
  EXPECT_FALSE(name.empty());
  // 15 is the Windows limit on computer name length.
  EXPECT_LE(name.size(), 15u);
  const std::string cpu = info.CPUName();
  EXPECT_FALSE(cpu.empty());
  // The processor brand string that the CPU reports is at most 48 bytes.
  EXPECT_LE(cpu.size(), 48u);
  EXPECT_EQ(std::string::npos, cpu.find('\0'));
  EXPECT_NE(' ', cpu.front());
  EXPECT_NE(' ', cpu.back());
  EXPECT_GT(info.TotalPhysicalMemory(), 16u * 1024 * 1024);
}

TEST(ComputerInfo, TheProcessorsBrandLosesTheBlanksAtItsEndsOnly) {
  using namespace std::string_literals;
  struct Case {
    std::string raw, shown;
  };
  const Case cases[] = {
      {"AMD EPYC 7B13 64-Core Processor                 "s, "AMD EPYC 7B13 64-Core Processor"},
      {"              Intel(R) Pentium(R) 4 CPU 3.00GHz\0\0"s, "Intel(R) Pentium(R) 4 CPU 3.00GHz"},
      {"  Intel(R) Core(TM)2 CPU          6600  @ 2.40GHz  \0   "s, "Intel(R) Core(TM)2 CPU          6600  @ 2.40GHz"},
      {std::string(48, ' '), ""},
      {std::string(48, '\0'), ""},
  };
  // Blanks and NULs go from both ends, even when mixed as in the third case, but inner runs of
  // blanks are kept. Input of all blanks or all NULs gives an empty string.
  for (const Case& c : cases) EXPECT_EQ(c.shown, ComputerInfo::BrandText(c.raw)) << c.raw;
}

TEST(ComputerInfo, IsKnownToFormDescriptions) {
  platform::RegisterShellComponents();
  platform::Component* made = platform::CreateComponentOfClass("TJvComputerInfoEx", nullptr);
  EXPECT_NE(nullptr, dynamic_cast<ComputerInfo*>(made));
  // The caller owns the created component and must delete it.
  delete made;
}

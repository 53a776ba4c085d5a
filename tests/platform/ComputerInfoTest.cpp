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
  EXPECT_LE(name.size(), 15u);
  const std::string cpu = info.CPUName();
  EXPECT_FALSE(cpu.empty());
  EXPECT_LE(cpu.size(), 48u);
  EXPECT_EQ(std::string::npos, cpu.find('\0'));
  EXPECT_GT(info.TotalPhysicalMemory(), 16u * 1024 * 1024);
}

TEST(ComputerInfo, IsKnownToFormDescriptions) {
  platform::RegisterShellComponents();
  platform::Component* made = platform::CreateComponentOfClass("TJvComputerInfoEx", nullptr);
  EXPECT_NE(nullptr, dynamic_cast<ComputerInfo*>(made));
  delete made;
}

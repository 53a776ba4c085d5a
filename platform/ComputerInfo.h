#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace platform {

// Facts about the machine, read from the system each time they are asked for.
class ComputerInfo : public Component {
 public:
  explicit ComputerInfo(Component* owner);

  // From GetVersionExA.
  std::uint32_t OSVersionMajor() const;
  std::uint32_t OSVersionMinor() const;
  std::uint32_t OSVersionBuild() const;
  // The service-pack text; empty without a service pack.
  std::string OSVersionCSDString() const;
  // "ProductName" of HKLM\Software\Microsoft\Windows NT\CurrentVersion; empty when missing.
  std::string OSProductName() const;
  // GetComputerNameA; empty when the query fails.
  std::string LocalComputerName() const;
  // The processor's brand string (CPUID 0x80000002-4), at most 48 characters,
  // without the blanks processors pad it with at either end; empty where
  // there is none.
  std::string CPUName() const;
  // A raw brand string as CPUName gives it: up to its first zero, the blanks
  // at its ends taken away, the ones inside kept.
  static std::string BrandText(const std::string& raw);
  // Total physical memory in bytes from GlobalMemoryStatus, as a 32-bit
  // program sees it: capped at 0xFFFFFFFF.
  std::uint32_t TotalPhysicalMemory() const;
};

}  // namespace platform

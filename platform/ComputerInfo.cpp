/*
 * Reads facts about the machine from the system on every call: version data from GetVersionExA,
 * the product name from the registry, the computer name, the processor brand from CPUID, and the
 * size of physical memory. Queries that can fail answer zero or an empty string instead of
 * throwing.
 */
#include "platform/ComputerInfo.h"

#include <windows.h>

#include <cstring>

#if defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
#include <intrin.h>
// Defined only for x86 and x64 targets of these two compilers, the platforms where CPUID exists.
#define ZALT_HAS_CPUID 1
#elif defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#include <cpuid.h>
#define ZALT_HAS_CPUID 1
#endif

namespace platform {

namespace {

OSVERSIONINFOA VersionInfo() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)
#endif
  // On failure the structure is zeroed again, so every version getter reads 0.
  if (!::GetVersionExA(&info)) info = OSVERSIONINFOA{};
  return info;
}

void Cpuid(unsigned leaf, unsigned registers[4]) {
  // Zeroed first, so without CPUID every leaf reads as all zeros and CPUName returns empty.
  registers[0] = registers[1] = registers[2] = registers[3] = 0;
#if defined(ZALT_HAS_CPUID) && defined(_MSC_VER)
  int out[4];
  __cpuid(out, static_cast<int>(leaf));
  for (int i = 0; i < 4; ++i) registers[i] = static_cast<unsigned>(out[i]);
#elif defined(ZALT_HAS_CPUID)
  __cpuid(leaf, registers[0], registers[1], registers[2], registers[3]);
#else
  (void)leaf;
#endif
}

}  // namespace

ComputerInfo::ComputerInfo(Component* owner) : Component(owner) {}

std::uint32_t ComputerInfo::OSVersionMajor() const { return VersionInfo().dwMajorVersion; }
std::uint32_t ComputerInfo::OSVersionMinor() const { return VersionInfo().dwMinorVersion; }
std::uint32_t ComputerInfo::OSVersionBuild() const { return VersionInfo().dwBuildNumber; }

std::string ComputerInfo::OSVersionCSDString() const {
  const OSVERSIONINFOA info = VersionInfo();
  return std::string(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
}

std::string ComputerInfo::OSProductName() const {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS) {
    return std::string();
  }
  char value[256] = {};
  // One byte is held back so the buffer keeps a terminating zero even when the value fills it.
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  const LONG status =
      ::RegQueryValueExA(key, "ProductName", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::string();
  // size counts the bytes stored, which may or may not end in a zero; strnlen stops at the first
  // zero either way.
  return std::string(value, strnlen(value, size));
}

std::string ComputerInfo::LocalComputerName() const {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  if (!::GetComputerNameA(name, &size)) return std::string();
  // On success, size holds the length without the terminating zero.
  return std::string(name, size);
}

std::string ComputerInfo::CPUName() const {
  unsigned registers[4];
  Cpuid(0x80000000u, registers);
  // Leaf 0x80000000 reports the highest extended leaf in its first register; the brand string
  // needs every leaf up to 0x80000004.
  if (registers[0] < 0x80000004u) return std::string();
  char brand[49] = {};
  for (unsigned leaf = 0; leaf < 3; ++leaf) {
    Cpuid(0x80000002u + leaf, registers);
    // Each leaf gives 16 bytes in register order, so three leaves fill the 48 characters and the
    // 49th byte stays zero.
    std::memcpy(brand + leaf * 16, registers, 16);
  }
  return BrandText(std::string(brand, 48));
}

std::string ComputerInfo::BrandText(const std::string& raw) {
  const std::string brand = raw.substr(0, raw.find('\0'));
  const size_t first = brand.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  // For example, "  ABC  D  " followed by zeros gives "ABC  D".
  return brand.substr(first, brand.find_last_not_of(' ') - first + 1);
}

std::uint32_t ComputerInfo::TotalPhysicalMemory() const {
  MEMORYSTATUS status{};
  status.dwLength = sizeof status;
  ::GlobalMemoryStatus(&status);
  const unsigned long long total = status.dwTotalPhys;
  // dwTotalPhys can exceed 32 bits in a 64-bit build, hence the cap.
  return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(total);
}

}  // namespace platform

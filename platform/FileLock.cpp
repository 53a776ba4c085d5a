#include "platform/FileLock.h"

#include <cstdint>

#include "platform/CodePage.h"

namespace platform {

std::wstring FileLock::NameFor(const std::string& path) {
  std::wstring full;
  const std::string expanded = ExpandFileName(path);
  if (!ToWide(expanded, CP_ACP, full)) full.assign(expanded.begin(), expanded.end());
  if (!full.empty()) ::CharUpperBuffW(&full[0], static_cast<DWORD>(full.size()));
  // A mutex name takes no "\" and at most MAX_PATH characters: the path goes
  // in as a hash of its characters (64-bit FNV-1a).
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : full) {
    hash = (hash ^ static_cast<std::uint64_t>(c & 0xFF)) * 1099511628211ull;
    hash = (hash ^ static_cast<std::uint64_t>((c >> 8) & 0xFF)) * 1099511628211ull;
  }
  std::wstring name = L"ZaltAddrova-FileLock-";
  for (int shift = 60; shift >= 0; shift -= 4) name += L"0123456789abcdef"[(hash >> shift) & 0xF];
  return name;
}

FileLock::FileLock(const std::string& path, DWORD milliseconds) {
  mutex_ = ::CreateMutexW(nullptr, FALSE, NameFor(path).c_str());
  if (!mutex_) return;
  const DWORD waited = ::WaitForSingleObject(mutex_, milliseconds);
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

FileLock::~FileLock() {
  if (!mutex_) return;
  if (held_) ::ReleaseMutex(mutex_);
  ::CloseHandle(mutex_);
}

}  // namespace platform

#include "platform/FileLock.h"

#include <cstdint>

#include "platform/CodePage.h"

namespace platform {

namespace {

// The error of a call that failed: one that left none must not read as a
// lock held.
DWORD FailedWith() {
  const DWORD error = ::GetLastError();
  return error == ERROR_SUCCESS ? ERROR_INVALID_HANDLE : error;
}

std::wstring Returned(DWORD length, const wchar_t* buffer) {
  return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

// The path as the file system spells it at its longest, so that its 8.3 form
// and its long form are one name. Only what exists has a long form: a file
// not made yet keeps its own name after its folder's long form.
std::wstring LongFullPath(const std::wstring& path) {
  wchar_t buffer[MAX_PATH];
  std::wstring full = Returned(::GetFullPathNameW(path.c_str(), MAX_PATH, buffer, nullptr), buffer);
  if (full.empty()) full = path;
  std::wstring head = full;
  std::wstring tail;
  for (;;) {
    const std::wstring found = Returned(::GetLongPathNameW(head.c_str(), buffer, MAX_PATH), buffer);
    if (!found.empty()) return found + tail;
    const size_t slash = head.find_last_of(L'\\');
    // Up to the folder right below the drive: a drive has no other form. A
    // UNC path has no such stop: it is walked past its share up to the
    // server's name, which finds nothing either.
    if (slash == std::wstring::npos || slash <= 2) return full;
    tail = head.substr(slash) + tail;
    head.erase(slash);
  }
}

}  // namespace

std::wstring FileLock::NameFor(const std::string& path) {
  // As CreateFileA would take the path.
  std::wstring full = LongFullPath(ToWideReplacing(path, CP_ACP));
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
  if (!mutex_) {
    error_ = FailedWith();
    return;
  }
  switch (::WaitForSingleObject(mutex_, milliseconds)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
      error_ = ERROR_SUCCESS;
      break;
    case WAIT_TIMEOUT:
      error_ = WAIT_TIMEOUT;
      break;
    default:
      error_ = FailedWith();
      break;
  }
}

FileLock::~FileLock() {
  if (!mutex_) return;
  if (Held()) ::ReleaseMutex(mutex_);
  ::CloseHandle(mutex_);
}

}  // namespace platform

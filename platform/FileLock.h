#pragma once

#include <windows.h>

#include <string>

#include "platform/FileUtils.h"

namespace platform {

// How long a write waits for another process's write of the same file: its
// read and its replacement may each wait kConflictPatienceMs for a third
// program that holds the file.
constexpr DWORD kFileLockPatienceMs = 3 * kConflictPatienceMs;

// Makes the writes of one file by several processes one at a time, so that
// what a write checks (the file holds what it read) still holds when it
// replaces the file. Every process that locks a path holds one mutex of the
// session, named after the file's full path with its letter case folded, as
// the file system folds it: "C:\Prog\Orvel.ini" and "c:\PROG\orvel.ini"
// share one lock.
class FileLock {
 public:
  // Waits up to `milliseconds` for the lock. A holder that ended without
  // letting go (ended mid-write) leaves it to the next one: a replacement
  // lands whole or not at all, so the file is whole.
  explicit FileLock(const std::string& path, DWORD milliseconds = kFileLockPatienceMs);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // False when another process held the lock for all of the wait, or no
  // lock could be made.
  bool Held() const { return held_; }

  // The mutex's name for a path.
  static std::wstring NameFor(const std::string& path);

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

}  // namespace platform

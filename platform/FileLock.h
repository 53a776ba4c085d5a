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
// session, named after the file's full path in its long form with its letter
// case folded, as the file system folds it: "C:\Prog\Orvel.ini",
// "c:\PROG\orvel.ini" and "C:\PROG~1\Orvel.ini" share one lock. The thread
// that holds a lock may lock the same file again inside it.
class FileLock {
 public:
  // Waits up to `milliseconds` for the lock. A holder that ended without
  // letting go (ended mid-write) leaves it to the next one: a replacement
  // lands whole or not at all, so the file is whole.
  explicit FileLock(const std::string& path, DWORD milliseconds = kFileLockPatienceMs);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return error_ == ERROR_SUCCESS; }
  // Why the lock is not held: WAIT_TIMEOUT when another process held it for
  // all of the wait, else the system's error that kept it from being made.
  DWORD Error() const { return error_; }

  // The mutex's name for a path.
  static std::wstring NameFor(const std::string& path);

 private:
  HANDLE mutex_ = nullptr;
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace platform

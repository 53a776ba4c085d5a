#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/FileLock.h"

namespace {

// Takes the lock of a path on a thread of its own, as another process would
// (a mutex is its owning thread's), and either lets it go when told or ends
// holding it.
class OtherHolder {
 public:
  OtherHolder(const std::string& path, bool letGo) : path_(path), letGo_(letGo) {
    taken_ = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    release_ = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
    ::WaitForSingleObject(taken_, 10000);
  }
  ~OtherHolder() {
    ::SetEvent(release_);
    ::WaitForSingleObject(thread_, 10000);
    for (HANDLE h : {thread_, taken_, release_}) ::CloseHandle(h);
  }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* holder = static_cast<OtherHolder*>(self);
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, platform::FileLock::NameFor(holder->path_).c_str());
    ::WaitForSingleObject(mutex, INFINITE);
    ::SetEvent(holder->taken_);
    if (holder->letGo_) {
      ::WaitForSingleObject(holder->release_, INFINITE);
      ::ReleaseMutex(mutex);
    }
    // Else the thread ends holding it: the mutex is abandoned.
    ::CloseHandle(mutex);
    return 0;
  }

  std::string path_;
  bool letGo_;
  HANDLE taken_, release_, thread_;
};

// The error of a lock of the path taken at once on another thread.
DWORD OtherThreadLockError(const std::string& path) {
  struct Attempt {
    std::string path;
    DWORD error = ERROR_SUCCESS;
    static DWORD WINAPI Run(void* self) {
      auto* attempt = static_cast<Attempt*>(self);
      attempt->error = platform::FileLock(attempt->path, 0).Error();
      return 0;
    }
  } attempt{path};
  HANDLE thread = ::CreateThread(nullptr, 0, &Attempt::Run, &attempt, 0, nullptr);
  ::WaitForSingleObject(thread, 10000);
  ::CloseHandle(thread);
  return attempt.error;
}

TEST(FileLock, OneFileIsOneLockWhateverTheLetterCaseOfItsPath) {
  using platform::FileLock;
  EXPECT_EQ(FileLock::NameFor("C:\\Program Files\\Zalt\\Orvel.ini"),
            FileLock::NameFor("c:\\PROGRAM FILES\\zalt\\orvel.INI"));
  EXPECT_EQ(FileLock::NameFor("C:\\Zalt\\Orvel.ini"), FileLock::NameFor("C:\\Zalt\\.\\x\\..\\Orvel.ini"));
  EXPECT_NE(FileLock::NameFor("C:\\Zalt\\Orvel.ini"), FileLock::NameFor("C:\\Zalt\\Orvel2.ini"));
  EXPECT_EQ(std::wstring::npos, FileLock::NameFor("C:\\Zalt\\Orvel.ini").find(L'\\'));
}

// The same file by its 8.3 path and by its long one, made or not yet made.
TEST(FileLock, TheShortAndTheLongPathOfAFileShareOneLock) {
  using platform::FileLock;
  const std::string folder = "C:\\Zalt Lock Folder With A Long Name " + std::to_string(::GetCurrentProcessId());
  ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
  char shortFolder[MAX_PATH] = {};
  ASSERT_GT(::GetShortPathNameA(folder.c_str(), shortFolder, MAX_PATH), 0u);
  ASSERT_NE(folder, shortFolder);
  const std::string made = "\\Settings File.ini";
  HANDLE file = ::CreateFileA((folder + made).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  ::CloseHandle(file);
  char shortFile[MAX_PATH] = {};
  ASSERT_GT(::GetShortPathNameA((folder + made).c_str(), shortFile, MAX_PATH), 0u);
  EXPECT_EQ(FileLock::NameFor(folder + made), FileLock::NameFor(shortFile)) << shortFile;
  EXPECT_EQ(FileLock::NameFor(folder + made), FileLock::NameFor(std::string(shortFolder) + made)) << shortFolder;
  EXPECT_EQ(FileLock::NameFor(folder + "\\Orvel.ini"), FileLock::NameFor(std::string(shortFolder) + "\\Orvel.ini"))
      << "a file not made yet";
  EXPECT_EQ(FileLock::NameFor(folder + "\\Orvel.ini"), FileLock::NameFor(std::string(shortFolder) + "/x/../Orvel.ini"));
  {
    const FileLock byShortPath(shortFile, 0);
    ASSERT_TRUE(byShortPath.Held());
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), OtherThreadLockError(folder + made));
  }
  ::DeleteFileA((folder + made).c_str());
  ::RemoveDirectoryA(folder.c_str());
}

// Something else of that name (another program's object) keeps the mutex
// from being made: that is told apart from another writer's lock.
TEST(FileLock, ALockThatCannotBeMadeSaysWhy) {
  const std::string path = "C:\\zalt-lock-unmade-" + std::to_string(::GetCurrentProcessId()) + ".ini";
  HANDLE squatter = ::CreateEventW(nullptr, TRUE, FALSE, platform::FileLock::NameFor(path).c_str());
  ASSERT_NE(nullptr, squatter);
  const platform::FileLock lock(path, 100);
  EXPECT_FALSE(lock.Held());
  EXPECT_NE(static_cast<DWORD>(WAIT_TIMEOUT), lock.Error());
  EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), lock.Error());
  ::CloseHandle(squatter);
  EXPECT_TRUE(platform::FileLock(path, 0).Held());
}

TEST(FileLock, WaitsForAnotherHolderAndTakesOverAnAbandonedLock) {
  const std::string path = "C:\\zalt-lock-test-" + std::to_string(::GetCurrentProcessId()) + ".ini";
  {
    OtherHolder other(path, true);
    const DWORD began = ::GetTickCount();
    platform::FileLock lock(path, 300);
    EXPECT_FALSE(lock.Held());
    EXPECT_GE(::GetTickCount() - began, 250u);
    // Another file's lock is free.
    EXPECT_TRUE(platform::FileLock(path + ".other", 0).Held());
  }
  EXPECT_TRUE(platform::FileLock(path, 0).Held()) << "let go";
  { OtherHolder ended(path, false); }
  EXPECT_TRUE(platform::FileLock(path, 1000).Held()) << "abandoned";
}

}  // namespace

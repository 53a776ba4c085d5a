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

TEST(FileLock, OneFileIsOneLockWhateverTheLetterCaseOfItsPath) {
  using platform::FileLock;
  EXPECT_EQ(FileLock::NameFor("C:\\Program Files\\Zalt\\Orvel.ini"),
            FileLock::NameFor("c:\\PROGRAM FILES\\zalt\\orvel.INI"));
  EXPECT_EQ(FileLock::NameFor("C:\\Zalt\\Orvel.ini"), FileLock::NameFor("C:\\Zalt\\.\\x\\..\\Orvel.ini"));
  EXPECT_NE(FileLock::NameFor("C:\\Zalt\\Orvel.ini"), FileLock::NameFor("C:\\Zalt\\Orvel2.ini"));
  EXPECT_EQ(std::wstring::npos, FileLock::NameFor("C:\\Zalt\\Orvel.ini").find(L'\\'));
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

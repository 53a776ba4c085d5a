#pragma once

// What a user sees where a task bar shares the screen: Wine's explorer gives
// a desktop named "shell" a task bar with the notification area, as the
// user's desktop has. A test that needs one runs itself again, alone, in a
// process on such a desktop:
//   if (!test_support::InShellDesktop()) return test_support::RunInShellDesktop();
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace test_support {

constexpr char kShellDesktop[] = "shell";

inline std::string ThreadDesktopName() {
  char name[64] = {};
  DWORD needed = 0;
  ::GetUserObjectInformationA(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, name, sizeof name - 1, &needed);
  return name;
}

inline bool InShellDesktop() { return ::lstrcmpiA(ThreadDesktopName().c_str(), kShellDesktop) == 0; }

namespace detail {

inline BOOL CALLBACK FindTaskBar(HWND hwnd, LPARAM found) {
  char name[32] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  // IsWindowVisible answers for windows of this thread's desktop only.
  if (std::strcmp(name, "Shell_TrayWnd") == 0 && (::GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE)) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

inline bool TaskBarShown() {
  HDESK desktop = ::OpenDesktopA(kShellDesktop, 0, FALSE, DESKTOP_ENUMERATE | DESKTOP_READOBJECTS);
  if (!desktop) return false;
  bool found = false;
  ::EnumDesktopWindows(desktop, FindTaskBar, reinterpret_cast<LPARAM>(&found));
  ::CloseDesktop(desktop);
  return found;
}

// Ends a started process by its handle when it has not ended in time.
inline DWORD AwaitOrEnd(HANDLE process, DWORD milliseconds) {
  if (::WaitForSingleObject(process, milliseconds) != WAIT_OBJECT_0) {
    ::TerminateProcess(process, 1);
    ::WaitForSingleObject(process, 5000);
  }
  DWORD code = 1;
  ::GetExitCodeProcess(process, &code);
  ::CloseHandle(process);
  return code;
}

}  // namespace detail

// Starts explorer with the desktop (1024 x 768, the size of the test
// display), runs this executable there with the running test as its only
// test, and fails with that run's output when the test fails there or does
// not run. The desktop ends with the last program on it; explorer is ended
// if it stays.
inline void RunInShellDesktop() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();

  char windows[MAX_PATH] = {};
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  std::string explorerLine = std::string("\"") + windows + "\\explorer.exe\" /desktop=" + kShellDesktop + ",1024x768";
  STARTUPINFOA explorerStart{};
  explorerStart.cb = sizeof explorerStart;
  PROCESS_INFORMATION explorer{};
  ASSERT_TRUE(::CreateProcessA(nullptr, &explorerLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &explorerStart,
                               &explorer))
      << explorerLine;
  ::CloseHandle(explorer.hThread);
  for (int i = 0; i < 400 && !detail::TaskBarShown(); ++i) ::Sleep(50);
  const bool taskBar = detail::TaskBarShown();

  char tempFolder[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, tempFolder);
  const std::string logPath =
      std::string(tempFolder) + "zalt-desktop-" + std::to_string(::GetCurrentProcessId()) + "-" + test->name() + ".log";
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE log = ::CreateFileA(logPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
  char exe[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string line = std::string("\"") + exe + "\" --gtest_color=no --gtest_filter=" + name;
  char desktopName[sizeof kShellDesktop];
  std::memcpy(desktopName, kShellDesktop, sizeof kShellDesktop);
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.lpDesktop = desktopName;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = nullptr;
  start.hStdOutput = log;
  start.hStdError = log;
  // The run's shards are this process's business: the one test runs whole.
  ::SetEnvironmentVariableA("GTEST_TOTAL_SHARDS", nullptr);
  ::SetEnvironmentVariableA("GTEST_SHARD_INDEX", nullptr);
  PROCESS_INFORMATION run{};
  const bool started =
      taskBar && ::CreateProcessA(exe, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &run);
  ::CloseHandle(log);
  DWORD code = 1;
  if (started) {
    ::CloseHandle(run.hThread);
    code = detail::AwaitOrEnd(run.hProcess, 120000);
  }
  detail::AwaitOrEnd(explorer.hProcess, 10000);

  std::string output;
  HANDLE read = ::CreateFileA(logPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (read != INVALID_HANDLE_VALUE) {
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
    ::CloseHandle(read);
  }
  ::DeleteFileA(logPath.c_str());
  ASSERT_TRUE(taskBar) << "explorer showed no task bar on the desktop \"" << kShellDesktop << "\"";
  ASSERT_TRUE(started) << line;
  const std::string passed = "[       OK ] " + name + " (";
  const size_t begin = output.find("[ RUN      ] " + name);
  EXPECT_TRUE(code == 0 && output.find(passed) != std::string::npos)
      << "on the desktop \"" << kShellDesktop << "\" (exit code " << code << "):\n"
      << (begin == std::string::npos ? output : output.substr(begin));
}

}  // namespace test_support

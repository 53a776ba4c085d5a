#pragma once

// Files, folders, registry keys and line lists for the tests: each test works
// in places of its own and leaves nothing behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/StringList.h"

namespace test_support {

using Lines = std::vector<std::string>;

inline Lines LinesOf(const platform::StringList& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

inline platform::StringList ListOf(const Lines& lines) {
  platform::StringList list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

// A path under the temporary folder named after the running test.
inline std::string PathForThisTest(const std::string& prefix, const std::string& suffix = "") {
  char base[MAX_PATH];
  ::GetTempPathA(MAX_PATH, base);
  return std::string(base) + prefix + std::to_string(::GetCurrentProcessId()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
}

inline void PutFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, file) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// The bytes Notepad saves as "Unicode": the UTF-16LE mark, then the text.
inline std::string Utf16File(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

// The bytes Notepad saves as "UTF-8": its mark, then the text.
inline std::string Utf8File(const std::wstring& text) {
  std::string bytes = "\xEF\xBB\xBF";
  if (text.empty()) return bytes;
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, &utf8[0], length, nullptr, nullptr);
  return bytes + utf8;
}

inline std::string FileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), platform::ReadFileBytes(path, bytes)) << path;
  return bytes;
}

inline void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        ::DeleteFileA(child.c_str());
      }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryA(path.c_str());
}

// A folder of the running test's own as the current directory, for as long
// as the object lives; then the old one is current again and the folder gone.
class CurrentFolderForThisTest {
 public:
  explicit CurrentFolderForThisTest(const std::string& prefix) : path_(PathForThisTest(prefix)) {
    ::CreateDirectoryA(path_.c_str(), nullptr);
    char previous[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, previous);
    previous_ = previous;
    ::SetCurrentDirectoryA(path_.c_str());
  }
  ~CurrentFolderForThisTest() {
    ::SetCurrentDirectoryA(previous_.c_str());
    RemoveTree(path_);
  }
  CurrentFolderForThisTest(const CurrentFolderForThisTest&) = delete;
  CurrentFolderForThisTest& operator=(const CurrentFolderForThisTest&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Deletes a registry key with everything below it (RegDeleteTree is not on XP).
inline void DeleteKeyTree(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  char name[256];
  for (DWORD length = sizeof name;
       ::RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       length = sizeof name) {
    DeleteKeyTree(key, name);
  }
  ::RegCloseKey(key);
  ::RegDeleteKeyA(parent, path.c_str());
}

// Another process (HoldFile.exe, built beside the tests) holds the file open
// for reading for `milliseconds` from the moment the object is made; the
// object waits for it to end and ends it if it does not.
class FileHeldByAnotherProcess {
 public:
  enum Sharing { kSharesReading, kSharesNothing };
  FileHeldByAnotherProcess(const std::string& path, DWORD milliseconds, Sharing sharing = kSharesReading) {
    const std::string event = "ZaltHoldFile-" + std::to_string(::GetCurrentProcessId()) + "-" +
                              std::to_string(::GetTickCount());
    HANDLE ready = ::CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string program = exe;
    program = program.substr(0, program.find_last_of('\\') + 1) + "HoldFile.exe";
    std::string command = "\"" + program + "\" \"" + path + "\" " + std::to_string(milliseconds) + " " + event +
                          (sharing == kSharesNothing ? " exclusive" : "");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process)) {
      ::CloseHandle(process.hThread);
      process_ = process.hProcess;
      HANDLE waits[] = {ready, process_};
      held_ = ::WaitForMultipleObjects(2, waits, FALSE, 30000) == WAIT_OBJECT_0;
    }
    ::CloseHandle(ready);
    EXPECT_TRUE(held_) << "HoldFile.exe did not open " << path;
  }
  ~FileHeldByAnotherProcess() {
    if (!process_) return;
    if (::WaitForSingleObject(process_, 30000) != WAIT_OBJECT_0) ::TerminateProcess(process_, 1);
    ::CloseHandle(process_);
  }
  FileHeldByAnotherProcess(const FileHeldByAnotherProcess&) = delete;
  FileHeldByAnotherProcess& operator=(const FileHeldByAnotherProcess&) = delete;

  bool Held() const { return held_; }

 private:
  HANDLE process_ = nullptr;
  bool held_ = false;
};

}  // namespace test_support

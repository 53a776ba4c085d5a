#include "platform/FileUtils.h"

#include "platform/PlatformError.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  bool Close() {
    if (!IsValid()) return true;
    BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed != FALSE;
  }

 private:
  HANDLE handle_;
};

// Writes in pieces so that a 32-bit byte count never overflows.
DWORD WriteAll(HANDLE file, const std::string& bytes) {
  const DWORD kChunk = 1u << 20;
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t left = bytes.size() - done;
    DWORD want = left > kChunk ? kChunk : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, want, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  return ERROR_SUCCESS;
}

// A temporary file bears the target's name, the program's name and an ending
// of its own, so it lands in the target's folder whatever form the path has
// (relative, drive-relative, UNC), and no file of the user's is ever taken
// for one: "<target>.~<program>-<process id>-<ticks>.zaltmp".
const char kTemporaryEnding[] = ".zaltmp";

std::string ProgramName() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length < MAX_PATH ? length : 0);
  const std::size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name.empty() ? std::string("program") : name;
}

std::string TemporaryPrefix(const std::string& path) { return path + ".~" + ProgramName() + "-"; }

DWORD CreateTemporarySibling(const std::string& path, std::string& tempPath, HANDLE& handle) {
  const std::string prefix = TemporaryPrefix(path);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "%lx-%lx", static_cast<unsigned long>(GetCurrentProcessId()),
                  static_cast<unsigned long>(GetTickCount() + attempt));
    tempPath = prefix + suffix + kTemporaryEnding;
    handle = CreateFileA(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return ERROR_SUCCESS;
    DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
  }
  return ERROR_FILE_EXISTS;
}

bool IsHexDigits(const std::string& text) {
  if (text.empty() || text.size() > 8) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool ProcessRunning(DWORD id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id);
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD exitCode = 0;
  const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
  return text.size() >= start.size() &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.c_str(), static_cast<int>(start.size()),
                        start.c_str(), static_cast<int>(start.size())) == CSTR_EQUAL;
}

// Only names CreateTemporarySibling gives, of this program, go.
void RemoveStaleTemporarySiblings(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/:");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string prefix = TemporaryPrefix(path).substr(folder.size());
  const std::string ending = kTemporaryEnding;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((TemporaryPrefix(path) + "*" + ending).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || name.size() <= prefix.size() + ending.size() ||
        !StartsWithIgnoringCase(name, prefix) || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
      continue;
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - ending.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || !IsHexDigits(rest.substr(0, dash)) || !IsHexDigits(rest.substr(dash + 1)))
      continue;
    const DWORD owner = static_cast<DWORD>(std::strtoul(rest.substr(0, dash).c_str(), nullptr, 16));
    if (owner != GetCurrentProcessId() && !ProcessRunning(owner)) DeleteFileA((folder + name).c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Another program that holds the file open for a moment (a virus scanner, an
// indexer, a backup tool, a console still running the last batch file) makes
// a rename or an open fail with one of these.
bool IsPassingConflict(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Runs step until it succeeds, fails otherwise than by a passing conflict,
// or the conflict has lasted kConflictPatienceMs.
template <typename Step>
DWORD RetryingConflicts(Step step) {
  const DWORD began = GetTickCount();
  for (;;) {
    const DWORD error = step();
    if (error == ERROR_SUCCESS || !IsPassingConflict(error) || GetTickCount() - began >= kConflictPatienceMs)
      return error;
    Sleep(50);
  }
}

// The first step of a replacement: its temporary file, for a target that
// may be replaced at all.
DWORD StartReplacement(const std::string& path, std::string& tempPath, HANDLE& handle) {
  // MoveFileEx would replace a read-only target on some systems; the
  // read-only mark is the user's way of saying "do not touch this file".
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return ERROR_ACCESS_DENIED;
  return CreateTemporarySibling(path, tempPath, handle);
}

}  // namespace

std::string ExpandFileName(const std::string& path) {
  char buffer[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
  return length == 0 || length >= MAX_PATH ? path : std::string(buffer, length);
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

DWORD ReadFileBytes(const std::string& path, std::string& bytes) {
  // A folder answers "access denied" as a held file does, but never lets go.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return ERROR_ACCESS_DENIED;
  FileHandle file(INVALID_HANDLE_VALUE);
  const DWORD opened = RetryingConflicts([&] {
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError();
    file.Reset(handle);
    return static_cast<DWORD>(ERROR_SUCCESS);
  });
  if (opened != ERROR_SUCCESS) return opened;
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) return GetLastError();
    if (got == 0) break;
    content.append(buffer, got);
  }
  bytes.swap(content);
  return ERROR_SUCCESS;
}

DWORD TryReplaceFileAtomically(const std::string& path, const std::string& bytes) {
  std::string tempPath;
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = StartReplacement(path, tempPath, handle);
  if (error != ERROR_SUCCESS) return error;

  FileHandle temp(handle);
  error = WriteAll(temp.Get(), bytes);
  if (error == ERROR_SUCCESS && !FlushFileBuffers(temp.Get())) error = GetLastError();
  if (!temp.Close() && error == ERROR_SUCCESS) error = GetLastError();
  if (error == ERROR_SUCCESS) {
    error = RetryingConflicts([&] {
      return MoveFileExA(tempPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                 ? static_cast<DWORD>(ERROR_SUCCESS)
                 : GetLastError();
    });
  }
  if (error != ERROR_SUCCESS) {
    DeleteFileA(tempPath.c_str());
    return error;
  }
  RemoveStaleTemporarySiblings(path);
  return ERROR_SUCCESS;
}

DWORD CheckReplaceable(const std::string& path) {
  // The folder must take the temporary file a replacement writes first.
  std::string tempPath;
  HANDLE handle = INVALID_HANDLE_VALUE;
  const DWORD error = StartReplacement(path, tempPath, handle);
  if (error != ERROR_SUCCESS) return error;
  CloseHandle(handle);
  DeleteFileA(tempPath.c_str());
  // The file itself must let itself be replaced, once a passing reader is done.
  return RetryingConflicts([&] {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.IsValid()) return static_cast<DWORD>(ERROR_SUCCESS);
    const DWORD failed = GetLastError();
    return failed == ERROR_FILE_NOT_FOUND ? static_cast<DWORD>(ERROR_SUCCESS) : failed;
  });
}

void ReplaceFileAtomically(const std::string& path, const std::string& bytes, const std::string& failureMessage) {
  if (TryReplaceFileAtomically(path, bytes) != ERROR_SUCCESS) throw PlatformError(failureMessage);
}

void ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
  const DWORD error = TryReplaceFileAtomically(path, bytes);
  if (error != ERROR_SUCCESS) throw PlatformError(CannotCreateFileText(path, error));
}

std::string SystemErrorMessage(DWORD code) {
  char* buffer = nullptr;
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length != 0 && buffer != nullptr ? std::string(buffer, length) : std::string();
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.pop_back();
  if (text.empty()) text = "System error " + std::to_string(code) + ".";
  return text;
}

std::string CannotOpenFileText(const std::string& path, DWORD code) {
  return "Cannot open file \"" + path + "\". " + SystemErrorMessage(code);
}

std::string CannotCreateFileText(const std::string& path, DWORD code) {
  return "Cannot create file \"" + path + "\". " + SystemErrorMessage(code);
}

}  // namespace platform

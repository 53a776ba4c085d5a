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

// The temporary file is named after the target, so it lands in the target's
// folder whatever form the path has (relative, drive-relative, UNC).
DWORD CreateTemporarySibling(const std::string& path, std::string& tempPath, HANDLE& handle) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".~%lx-%lx", static_cast<unsigned long>(GetCurrentProcessId()),
                  static_cast<unsigned long>(GetTickCount() + attempt));
    tempPath = path + suffix;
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

// The names CreateTemporarySibling gives: "<target>.~<process id>-<ticks>".
void RemoveStaleTemporarySiblings(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/:");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string prefix = path.substr(folder.size()) + ".~";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + ".~*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || name.size() <= prefix.size() ||
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str(), static_cast<int>(prefix.size()),
                       prefix.c_str(), static_cast<int>(prefix.size())) != CSTR_EQUAL)
      continue;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || !IsHexDigits(rest.substr(0, dash)) || !IsHexDigits(rest.substr(dash + 1)))
      continue;
    const DWORD owner = static_cast<DWORD>(std::strtoul(rest.substr(0, dash).c_str(), nullptr, 16));
    if (owner != GetCurrentProcessId() && !ProcessRunning(owner)) DeleteFileA((folder + name).c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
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
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsValid()) return GetLastError();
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
  // MoveFileEx would replace a read-only target on some systems; the
  // read-only mark is the user's way of saying "do not touch this file".
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return ERROR_ACCESS_DENIED;

  std::string tempPath;
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = CreateTemporarySibling(path, tempPath, handle);
  if (error != ERROR_SUCCESS) return error;

  FileHandle temp(handle);
  error = WriteAll(temp.Get(), bytes);
  if (error == ERROR_SUCCESS && !FlushFileBuffers(temp.Get())) error = GetLastError();
  if (!temp.Close() && error == ERROR_SUCCESS) error = GetLastError();
  if (error == ERROR_SUCCESS &&
      !MoveFileExA(tempPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (error != ERROR_SUCCESS) {
    DeleteFileA(tempPath.c_str());
    return error;
  }
  RemoveStaleTemporarySiblings(path);
  return ERROR_SUCCESS;
}

void ReplaceFileAtomically(const std::string& path, const std::string& bytes, const std::string& failureMessage) {
  if (TryReplaceFileAtomically(path, bytes) != ERROR_SUCCESS) throw PlatformError(failureMessage);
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

}  // namespace platform

#include "tests/e2e/ProcessHelpers.h"

#include <tlhelp32.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace e2e {

std::string ProgramPath(const std::string& fileName) {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  // Cuts the test executable's path after its last backslash; with no backslash, npos + 1 wraps to
  // 0 and fileName alone comes back.
  return dir.substr(0, dir.find_last_of('\\') + 1) + fileName;
}

namespace {
// Removes depth first: read-only files are made normal so DeleteFileA can remove them, subfolders
// are emptied first, and the folder goes last; failures are ignored, so a file still held open
// stays behind.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA((path + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      // Following "." or ".." would recurse into the folder itself or its parent.
      if (name == "." || name == "..") continue;
      const std::string full = path + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        ::SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(full.c_str());
      }
    } while (::FindNextFileA(find, &data));
    ::FindClose(find);
  }
  ::RemoveDirectoryA(path.c_str());
}
}  // namespace

TempDir::TempDir() {
  char base[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, base);
  // The process id plus a counter keeps folders apart across test processes and across TempDirs in
  // one process, e.g. zalt-e2e-1234-1, then zalt-e2e-1234-2.
  static int counter = 0;
  path_ = std::string(base) + "zalt-e2e-" + std::to_string(::GetCurrentProcessId()) + "-" +
          std::to_string(++counter);
  ::CreateDirectoryA(path_.c_str(), nullptr);
}

TempDir::~TempDir() { RemoveTree(path_); }

// Binary mode writes the given \r\n unchanged; a path that cannot be opened writes nothing and
// reports nothing.
void TempDir::WriteFile(const std::string& name, const std::string& bytes) const {
  FILE* f = std::fopen((path_ + "\\" + name).c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Gives an empty string both for a missing file and an empty one, so pollers treat both as not yet
// written.
std::string TempDir::ReadFile(const std::string& name) const {
  std::string bytes;
  FILE* f = std::fopen((path_ + "\\" + name).c_str(), "rb");
  if (!f) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

// The quoted program is the whole command line, so paths with spaces work, and no handles are
// inherited. When CreateProcessA fails, process_ stays null and id_ stays 0, and Started() reports
// this; the thread handle is closed at once because only the process handle is used.
ChildProcess::ChildProcess(const std::string& program, const std::string& directory, int show) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION info{};
  std::string commandLine = "\"" + program + "\"";
  if (::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                       &startup, &info)) {
    ::CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
  }
}

// A child still running is killed so that a failed test leaves no program behind; Kill waits
// before the handle is closed.
ChildProcess::~ChildProcess() {
  if (Running()) Kill();
  if (process_) ::CloseHandle(process_);
}

// A zero timeout only polls: WAIT_TIMEOUT means the process has not ended.
bool ChildProcess::Running() const { return process_ && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool ChildProcess::Wait(DWORD milliseconds) const {
  return process_ && ::WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

// STILL_ACTIVE is kept when there is no handle or the process still runs, so a check against 0
// fails in both cases.
DWORD ChildProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (process_) ::GetExitCodeProcess(process_, &code);
  return code;
}

// Exit code 1 sets a kill apart from the normal end the tests expect as 0; the wait of up to 5 s
// lets the process go before callers go on.
void ChildProcess::Kill() {
  if (process_) {
    ::TerminateProcess(process_, 1);
    ::WaitForSingleObject(process_, 5000);
  }
}

// Takes direct children from one snapshot only; a process that names itself as its parent is not
// listed as its own child.
std::vector<DWORD> ChildrenOf(DWORD parentId) {
  std::vector<DWORD> children;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return children;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL ok = ::Process32First(snapshot, &entry); ok; ok = ::Process32Next(snapshot, &entry)) {
    if (entry.th32ParentProcessID == parentId && entry.th32ProcessID != parentId) {
      children.push_back(entry.th32ProcessID);
    }
  }
  ::CloseHandle(snapshot);
  return children;
}

namespace {

struct WindowSearch {
  DWORD processId;
  const char* windowClass;
  HWND found;
};

// Returning TRUE goes on with EnumWindows and FALSE stops it at the first visible window of the
// process whose class matches exactly; a class name cut to 63 characters cannot match a longer
// one.
BOOL CALLBACK MatchMainWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  if (owner != search->processId || !::IsWindowVisible(hwnd)) return TRUE;
  char className[64] = {};
  ::GetClassNameA(hwnd, className, sizeof className);
  if (std::strcmp(className, search->windowClass) != 0) return TRUE;
  search->found = hwnd;
  return FALSE;
}

struct TextSearch {
  const char* text;
  HWND found;
};

// The whole text is compared case-sensitively; a text of 128 or more characters is cut to 127 and
// cannot match.
BOOL CALLBACK MatchText(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<TextSearch*>(lParam);
  char text[128] = {};
  ::GetWindowTextA(hwnd, text, sizeof text);
  if (std::strcmp(text, search->text) != 0) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

HWND FindMainWindow(DWORD processId, const char* windowClass) {
  WindowSearch search{processId, windowClass, nullptr};
  ::EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Polls every 50 ms and looks once more when the limit is reached, so a limit of 0 still gives one
// look.
HWND WaitForMainWindow(DWORD processId, DWORD milliseconds, const char* windowClass) {
  for (DWORD waited = 0;; waited += 50) {
    if (HWND found = FindMainWindow(processId, windowClass)) return found;
    if (waited >= milliseconds) return nullptr;
    ::Sleep(50);
  }
}

// EnumChildWindows visits descendants at every depth, so a button inside a panel is found; the
// first match in enumeration order wins.
HWND FindChildByText(HWND parent, const char* text) {
  TextSearch search{text, nullptr};
  ::EnumChildWindows(parent, MatchText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool WaitForFile(const std::string& path, DWORD milliseconds) {
  for (DWORD waited = 0; waited <= milliseconds; waited += 50) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A directory of that name does not count as the file.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      // Give the writer a moment to finish the file.
      ::Sleep(200);
      return true;
    }
    ::Sleep(50);
  }
  return false;
}

// Passing FALSE for the fail-if-exists flag overwrites an existing target.
bool Copy(const std::string& from, const std::string& to) { return ::CopyFileA(from.c_str(), to.c_str(), FALSE) != 0; }

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA((dir + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") names.insert(name);
  } while (::FindNextFileA(find, &data));
  ::FindClose(find);
  return names;
}

void Click(HWND window) {
  RECT r;
  ::GetClientRect(window, &r);
  // The centre in client coordinates, e.g. (50, 15) for a 100 by 30 button. Because the messages
  // are posted, the owning thread handles the click later from its queue, and no real mouse input
  // is made.
  const LPARAM centre = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  ::PostMessageA(window, WM_LBUTTONUP, 0, centre);
}

namespace {

// Drops the folder at either slash kind and lowercases byte by byte, so snapshot names compare as
// e.g. "runvik.exe".
std::string BareLowerName(const char* path) {
  std::string s(path);
  const size_t slash = s.find_last_of("\\/");
  if (slash != std::string::npos) s.erase(0, slash + 1);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The recorder writes this line after each call; ParseCalls and CountCalls both split on it.
const char kEndOfCall[] = "--- end of call ---";

}  // namespace

// Passes over one snapshot repeat until a pass adds nothing, because a child can be listed before
// its parent. If cmd (parent runvik) comes before runvik (parent root), the first pass adds runvik
// and the second adds cmd. Entries stay in found_ after their process ends.
void ProcessTree::Collect() {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  std::vector<PROCESSENTRY32> all;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL ok = ::Process32First(snapshot, &entry); ok; ok = ::Process32Next(snapshot, &entry)) all.push_back(entry);
  ::CloseHandle(snapshot);
  for (bool grew = true; grew;) {
    grew = false;
    for (const PROCESSENTRY32& e : all) {
      // The root is not its own descendant, and a process naming itself as parent would make a
      // loop.
      if (e.th32ProcessID == root_ || e.th32ProcessID == e.th32ParentProcessID) continue;
      auto known = found_.find(e.th32ProcessID);
      if (known != found_.end()) {
        // Wine names a process in the snapshot only once it has started.
        if (known->second.exe.empty()) known->second.exe = BareLowerName(e.szExeFile);
        continue;
      }
      if (e.th32ParentProcessID == root_ || found_.count(e.th32ParentProcessID)) {
        found_[e.th32ProcessID] = Entry{e.th32ParentProcessID, BareLowerName(e.szExeFile)};
        grew = true;
      }
    }
  }
}

bool ProcessTree::HasChild(DWORD parent, const std::string& exe) const { return !IdsOf(parent, exe).empty(); }

// exe must be lowercase and without a folder, as stored; passing the root's id gives its direct
// children.
std::vector<DWORD> ProcessTree::IdsOf(DWORD parent, const std::string& exe) const {
  std::vector<DWORD> ids;
  for (const auto& p : found_) {
    if (p.second.parent == parent && p.second.exe == exe) ids.push_back(p.first);
  }
  return ids;
}

void ProcessTree::EndAll() const {
  for (const auto& p : found_) {
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, p.first);
    // Processes that have already ended fail to open and are skipped.
    if (!process) continue;
    ::TerminateProcess(process, 1);
    ::WaitForSingleObject(process, 5000);
    ::CloseHandle(process);
  }
}

// Each block of lines ends with the marker. Its first line becomes commandLine, the second is not
// kept, and the rest are arguments. Lines "a b", x, "int", "ip" and then the marker give
// commandLine "a b" and args {int, ip}. Lines after the last marker are dropped.
std::vector<Call> ParseCalls(const std::string& record) {
  std::vector<Call> calls;
  std::istringstream in(record);
  std::string line;
  std::vector<std::string> block;
  while (std::getline(in, line)) {
    // Stripping the \r lets CRLF records parse like LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kEndOfCall) {
      block.push_back(line);
      continue;
    }
    Call call;
    if (!block.empty()) call.commandLine = block[0];
    if (block.size() > 2) call.args.assign(block.begin() + 2, block.end());
    calls.push_back(call);
    block.clear();
  }
  return calls;
}

// Counts marker occurrences without splitting lines, for cheap polling while the record may still
// be growing.
size_t CountCalls(const std::string& record) {
  size_t count = 0;
  for (size_t pos = record.find(kEndOfCall); pos != std::string::npos; pos = record.find(kEndOfCall, pos + 1)) ++count;
  return count;
}

}  // namespace e2e

#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Small helpers for tests that run the real programs as separate processes.
namespace e2e {

// The folder of the running test executable, where the programs are built.
std::string ProgramPath(const std::string& fileName);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;

 private:
  std::string path_;
};

// A started program; ended by id when the test forgets to.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::string& directory, int show);
  ~ChildProcess();
  bool Started() const { return process_ != nullptr; }
  bool Running() const;
  bool Wait(DWORD milliseconds) const;
  DWORD ExitCode() const;
  DWORD Id() const { return id_; }
  void Kill();

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

std::vector<DWORD> ChildrenOf(DWORD parentId);

// The visible top-level window of that class the process owns, or nullptr.
HWND FindMainWindow(DWORD processId, const char* windowClass = "ZaltForm");
// The same, waited for up to the given time.
HWND WaitForMainWindow(DWORD processId, DWORD milliseconds = 20000, const char* windowClass = "ZaltForm");
// A child window (at any depth) whose text is exactly `text`, or nullptr.
HWND FindChildByText(HWND parent, const char* text);
bool WaitForFile(const std::string& path, DWORD milliseconds);

bool Copy(const std::string& from, const std::string& to);
// The names in a folder, "." and ".." left out.
std::set<std::string> FilesIn(const std::string& dir);
// A press and release of the left button in the middle of the window, posted.
void Click(HWND window);

// Everything that descends from one process, collected over time so that
// processes which have already ended still count.
class ProcessTree {
 public:
  struct Entry {
    DWORD parent;
    std::string exe;  // lower case, without folder
  };

  explicit ProcessTree(DWORD root) : root_(root) {}

  void Collect();
  const std::map<DWORD, Entry>& Found() const { return found_; }
  bool HasChild(DWORD parent, const std::string& exe) const;
  std::vector<DWORD> IdsOf(DWORD parent, const std::string& exe) const;
  // Ends, by id, every process found that still runs.
  void EndAll() const;

 private:
  DWORD root_;
  std::map<DWORD, Entry> found_;
};

// One start of the recording stand-in (tests/e2e/netsh), as it wrote it down.
struct Call {
  std::string commandLine;        // UTF-8
  std::vector<std::string> args;  // UTF-8, without the program
};
std::vector<Call> ParseCalls(const std::string& record);
size_t CountCalls(const std::string& record);

}  // namespace e2e

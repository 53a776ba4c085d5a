#pragma once

#include <windows.h>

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

}  // namespace e2e

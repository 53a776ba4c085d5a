#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace platform {

struct ProcessEntry {
  std::string exeName;  // szExeFile: the bare file name on XP to 7
  DWORD processId;
};

// The process services the programs use to find and end other programs. The
// real one calls the ToolHelp snapshot and TerminateProcess; tests put a fake
// in its place, so no test ever ends a real process.
class ProcessServices {
 public:
  virtual ~ProcessServices() = default;
  // The running processes in the order the system lists them; false, with
  // entries empty, when no snapshot could be taken.
  virtual bool Snapshot(std::vector<ProcessEntry>& entries) = 0;
  // Opens the process for PROCESS_TERMINATE (handle not inherited) and
  // terminates it with the exit code; false when either step failed.
  virtual bool Terminate(DWORD processId, UINT exitCode) = 0;
};

ProcessServices& Processes();
// Puts another implementation in place; nullptr brings back the real one.
void SetProcesses(ProcessServices* processes);

}  // namespace platform

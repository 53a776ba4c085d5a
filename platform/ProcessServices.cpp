/*
 * Gives the program one replaceable process service: an instance that lists and ends processes
 * through Windows, reached through Processes() and swapped by SetProcesses. The pointer starts at
 * the Windows instance, so Processes() has an object to return without any setup.
 */
#include "platform/ProcessServices.h"

#include <tlhelp32.h>

namespace platform {

namespace {

class WindowsProcesses : public ProcessServices {
 public:
  bool Snapshot(std::vector<ProcessEntry>& entries) override {
    // Cleared first, so a failed snapshot leaves the caller with no stale entries.
    entries.clear();
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32 entry;
    // Process32First requires dwSize to be set before the first call.
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
      // Forces a terminator inside the fixed array before it is turned into a std::string.
      entry.szExeFile[MAX_PATH - 1] = '\0';
      entries.push_back(ProcessEntry{entry.szExeFile, entry.th32ProcessID});
    }
    ::CloseHandle(snapshot);
    return true;
  }

  bool Terminate(DWORD processId, UINT exitCode) override {
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, processId);
    if (!process) return false;
    const BOOL ended = ::TerminateProcess(process, exitCode);
    ::CloseHandle(process);
    return ended != FALSE;
  }
};

WindowsProcesses windowsProcesses;
ProcessServices* current = &windowsProcesses;

}  // namespace

ProcessServices& Processes() { return *current; }

void SetProcesses(ProcessServices* processes) { current = processes ? processes : &windowsProcesses; }

}  // namespace platform

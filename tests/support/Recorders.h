#pragma once

// What the tests put behind the program's seams to the outside: message
// boxes, started programs and other processes are recorded or scripted,
// never real.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/ProcessServices.h"
#include "platform/ShellServices.h"

namespace test_support {

class RecordingMessageBox : public platform::MessageBoxService {
 public:
  struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT flags;
  };
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT flags) override;
  std::vector<Box> boxes;
};

class RecordingShell : public platform::ShellServices {
 public:
  struct Call {
    std::string what;  // "open", "winexec" or "sleep"
    HWND owner;
    std::string verb, file, parameters, directory;
    int show;
    DWORD milliseconds;
    std::string output;  // a WinExecWithOutput's file
  };
  INT_PTR Execute(HWND owner, const std::string& verb, const std::string& file, const std::string& parameters,
                  const std::string& directory, int show) override;
  UINT WinExec(const std::string& commandLine, int show) override;
  UINT WinExecWithOutput(const std::string& commandLine, const std::string& outputFile, int show) override;
  void Sleep(DWORD milliseconds) override;
  std::string GetEnvironment(const std::string& name) override;

  std::vector<Call> calls;
  std::map<std::string, std::string> environment;
};

class FakeProcesses : public platform::ProcessServices {
 public:
  struct TerminateRequest {
    DWORD processId;
    UINT exitCode;
  };
  bool Snapshot(std::vector<platform::ProcessEntry>& entries) override;
  // Records the request; true when the id is in the scripted list. The list
  // stays as it is: ending a process only starts its end.
  bool Terminate(DWORD processId, UINT exitCode) override;

  std::vector<platform::ProcessEntry> processes;
  bool snapshotFails = false;
  int snapshotsTaken = 0;
  std::vector<TerminateRequest> terminated;
};

}  // namespace test_support

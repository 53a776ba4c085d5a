#include "tests/support/Recorders.h"

namespace test_support {

int RecordingMessageBox::Show(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
  boxes.push_back(Box{owner, text, caption, flags});
  // Every box answers IDOK, whatever its flags ask.
  return IDOK;
}

INT_PTR RecordingShell::Execute(HWND owner, const std::string& verb, const std::string& file,
                                const std::string& parameters, const std::string& directory, int show) {
  calls.push_back(Call{"open", owner, verb, file, parameters, directory, show, 0, ""});
  // A fixed result, so tests can tell the value was passed on.
  return 42;
}

UINT RecordingShell::WinExec(const std::string& commandLine, int show) {
  calls.push_back(Call{"winexec", nullptr, "", commandLine, "", "", show, 0, ""});
  return 33;
}

UINT RecordingShell::WinExecWithOutput(const std::string& commandLine, const std::string& outputFile, int show) {
  // Recorded as a "winexec" call; only the output field tells it from WinExec.
  calls.push_back(Call{"winexec", nullptr, "", commandLine, "", "", show, 0, outputFile});
  return 33;
}

void RecordingShell::Sleep(DWORD milliseconds) {
  calls.push_back(Call{"sleep", nullptr, "", "", "", "", 0, milliseconds, ""});
}

std::string RecordingShell::GetEnvironment(const std::string& name) {
  auto it = environment.find(name);
  // An unset name gives the same empty string as a name set to "".
  return it == environment.end() ? std::string() : it->second;
}

bool FakeProcesses::Snapshot(std::vector<platform::ProcessEntry>& entries) {
  // Counted even when the snapshot is made to fail.
  ++snapshotsTaken;
  // Cleared first, so a failing snapshot leaves the caller an empty list.
  entries.clear();
  if (snapshotFails) return false;
  entries = processes;
  return true;
}

bool FakeProcesses::Terminate(DWORD processId, UINT exitCode) {
  terminated.push_back(TerminateRequest{processId, exitCode});
  for (const platform::ProcessEntry& entry : processes)
    if (entry.processId == processId) return true;
  return false;
}

}  // namespace test_support

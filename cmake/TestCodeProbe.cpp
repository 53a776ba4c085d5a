// Links a recorder of the tests, and test code declared as a struct and as a
// free function: the test-code check must find each of them here.
#include "cmake/TestCodeProbeRecorder.h"
#include "tests/support/Recorders.h"

int main() {
  test_support::RecordingShell shell;
  platform::SetShell(&shell);
  platform::Shell().Sleep(0);
  platform::SetShell(nullptr);
  test_support::ProbeRecorder recorder;
  recorder.Take(static_cast<int>(shell.calls.size()));
  return test_support::ProbeTally(recorder) - 1;
}

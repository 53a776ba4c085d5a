// Links a recorder of the tests: the test-code check must find it here.
#include "tests/support/Recorders.h"

int main() {
  test_support::RecordingShell shell;
  platform::SetShell(&shell);
  platform::Shell().Sleep(0);
  platform::SetShell(nullptr);
  return static_cast<int>(shell.calls.size()) - 1;
}

// Started first in each Wine session of a test run, and left running until
// the session ends. Wine's desktop and service processes start as children
// of the first program that needs them; when that program ends, its process
// id is given to later programs, and the tests that find a program's
// children by parent id would take Wine's processes for its own (and end
// them). This program stays their parent.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ::GetDesktopWindow();
  HANDLE ready = ::CreateFileA("session-anchor.ready", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (ready != INVALID_HANDLE_VALUE) ::CloseHandle(ready);
  ::Sleep(INFINITE);
  return 0;
}

// Holds a file open for reading for a while, as a virus scanner, an indexer
// or a backup tool does, then lets it go:
//   HoldFile.exe PATH MILLISECONDS READY_EVENT
// READY_EVENT, the name of an event of the caller's, is set once the file is
// open.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  HANDLE file = ::CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  HANDLE ready = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
  if (ready) {
    ::SetEvent(ready);
    ::CloseHandle(ready);
  }
  ::Sleep(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
  ::CloseHandle(file);
  return 0;
}

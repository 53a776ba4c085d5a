// Holds a file open for reading for a while, as a virus scanner, an indexer
// or a backup tool does, then lets it go:
//   HoldFile.exe PATH MILLISECONDS READY_EVENT [exclusive]
// READY_EVENT, the name of an event of the caller's, is set once the file is
// open. The file is shared for reading, or with "exclusive" not at all.
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return 2;
  const DWORD share = argc == 5 && std::strcmp(argv[4], "exclusive") == 0 ? 0 : FILE_SHARE_READ;
  HANDLE file = ::CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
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

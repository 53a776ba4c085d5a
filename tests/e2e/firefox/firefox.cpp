// Stands in for the browser in the process tests: it does nothing but run
// until it is ended (or for a minute, so a forgotten one goes by itself).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ::Sleep(60000);
  return 0;
}

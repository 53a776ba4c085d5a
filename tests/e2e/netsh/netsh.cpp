// Stands in for netsh.exe in the activation test: writes down how cmd started
// it and changes nothing.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  FILE* f = std::fopen("netsh-calls.txt", "ab");
  if (!f) return 0;
  std::fprintf(f, "%s\n", ::GetCommandLineA());
  for (int i = 0; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
  std::fprintf(f, "--- end of call ---\n");
  std::fclose(f);
  return 0;
}

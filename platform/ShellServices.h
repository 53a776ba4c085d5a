#pragma once

#include <windows.h>

#include <string>

namespace platform {

// The shell services the programs use to start other programs. The real one
// calls Windows; tests put a recorder in its place, so no test ever opens a
// browser, a web address or a console.
class ShellServices {
 public:
  virtual ~ShellServices() = default;
  // ShellExecute; the result is the shell's (greater than 32 on success).
  virtual INT_PTR Execute(HWND owner, const std::string& verb, const std::string& file,
                          const std::string& parameters, const std::string& directory, int show) = 0;
  virtual UINT WinExec(const std::string& commandLine, int show) = 0;
  // WinExec with the program's standard output going to outputFile, which is
  // created or emptied first. The file's path never passes through the
  // started program's command line, so no character of it (a "%" that cmd
  // would expand, say) can change it. Fails (result 0 to 31) without
  // starting anything when the file cannot be created.
  virtual UINT WinExecWithOutput(const std::string& commandLine, const std::string& outputFile, int show) = 0;
  virtual void Sleep(DWORD milliseconds) = 0;
  // The variable's value; empty when it is not set.
  virtual std::string GetEnvironment(const std::string& name) = 0;
};

ShellServices& Shell();
// Puts another implementation in place; nullptr brings back the real one.
void SetShell(ShellServices* shell);

}  // namespace platform

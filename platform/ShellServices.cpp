/*
 * Gives the program one replaceable shell service: an instance that starts programs and reads the
 * environment through Windows, reached through Shell() and swapped by SetShell. The pointer starts
 * at the Windows instance, so Shell() always has an object to return.
 */
#include "platform/ShellServices.h"

#include <shellapi.h>

namespace platform {

namespace {

// An empty string becomes null, so ShellExecute uses its defaults, such as the file's default
// verb.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

class WindowsShell : public ShellServices {
 public:
  INT_PTR Execute(HWND owner, const std::string& verb, const std::string& file, const std::string& parameters,
                  const std::string& directory, int show) override {
    return reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, OrNull(verb), file.c_str(), OrNull(parameters),
                                                     OrNull(directory), show));
  }
  UINT WinExec(const std::string& commandLine, int show) override {
    return ::WinExec(commandLine.c_str(), static_cast<UINT>(show));
  }
  UINT WinExecWithOutput(const std::string& commandLine, const std::string& outputFile, int show) override {
    // The handle must be inheritable, and CreateProcessA is called with bInheritHandles TRUE, so
    // the started program can write to the file.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE output = ::CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return ERROR_PATH_NOT_FOUND;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = static_cast<WORD>(show);
    startup.hStdOutput = output;
    PROCESS_INFORMATION info{};
    // CreateProcessA may write into its command line buffer, so it gets a copy.
    std::string line = commandLine;
    const BOOL started =
        ::CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
    ::CloseHandle(output);
    if (!started) return ERROR_FILE_NOT_FOUND;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    // The program is not waited for. Any value above 31 reads as success, as with WinExec, while
    // the two error codes above fall at or below 31.
    return 33;
  }
  void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }
  std::string GetEnvironment(const std::string& name) override {
    char buffer[32768];
    const DWORD length = ::GetEnvironmentVariableA(name.c_str(), buffer, sizeof buffer);
    // A result at or above the buffer size means the value did not fit, and it then reads as
    // empty, like an unset variable.
    if (length == 0 || length >= sizeof buffer) return std::string();
    return std::string(buffer, length);
  }
};

WindowsShell windowsShell;
ShellServices* current = &windowsShell;

}  // namespace

ShellServices& Shell() { return *current; }

void SetShell(ShellServices* shell) { current = shell ? shell : &windowsShell; }

}  // namespace platform

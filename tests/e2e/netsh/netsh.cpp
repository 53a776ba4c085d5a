// Stands in for a tool a test must not run (netsh.exe, ipconfig.exe,
// notepad.exe ...): writes down how it was started and changes nothing.
//
// The record goes to "<own name>-calls.txt" in the current directory, in
// UTF-8: the command line exactly as Windows handed it over (wide, so no
// code page stands between the caller and the test), then each argument as
// CommandLineToArgvW splits it, then a separator line. The arguments also go
// to standard output, joined by blanks, for a caller that redirects it.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string bytes(static_cast<size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], length, nullptr, nullptr);
  bytes.resize(static_cast<size_t>(length - 1));
  return bytes;
}

std::wstring RecordName() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path);
  name.erase(0, name.find_last_of(L"\\/") + 1);
  const size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  for (wchar_t& c : name) c = static_cast<wchar_t>(::towlower(c));
  return name + L"-calls.txt";
}

}  // namespace

int main() {
  const wchar_t* commandLine = ::GetCommandLineW();
  int count = 0;
  wchar_t** args = ::CommandLineToArgvW(commandLine, &count);
  std::string record = Utf8(commandLine) + "\n";
  std::string output;
  for (int i = 0; i < count; ++i) {
    record += Utf8(args[i]) + "\n";
    if (i > 0) output += (i > 1 ? " " : "") + Utf8(args[i]);
  }
  record += "--- end of call ---\n";
  if (args) ::LocalFree(args);

  std::fputs((output + "\n").c_str(), stdout);
  FILE* f = ::_wfopen(RecordName().c_str(), L"ab");
  if (!f) return 0;
  std::fwrite(record.data(), 1, record.size(), f);
  std::fclose(f);
  return 0;
}

#include "manager/BrowserProcesses.h"

#include "platform/AsciiCase.h"
#include "platform/ProcessServices.h"
#include "platform/ShellServices.h"

#include <vector>

namespace orvel {

namespace {

bool MatchesExeName(const std::string& exeName, const std::string& name) {
  const std::size_t separator = exeName.find_last_of("\\:");
  const std::string fileName = separator == std::string::npos ? exeName : exeName.substr(separator + 1);
  return platform::SameAsciiText(fileName, name) || platform::SameAsciiText(exeName, name);
}

}  // namespace

int FindProcess(const std::string& name) {
  std::vector<platform::ProcessEntry> entries;
  int found = -1;
  if (!platform::Processes().Snapshot(entries)) return found;
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i].exeName == name) found = static_cast<int>(entries[i].processId);
  return found;
}

void KillProcess(const std::string& name, int id) {
  std::vector<platform::ProcessEntry> entries;
  if (!platform::Processes().Snapshot(entries)) return;
  for (const platform::ProcessEntry& entry : entries)
    if (MatchesExeName(entry.exeName, name)) platform::Processes().Terminate(static_cast<DWORD>(id), 0);
}

void OpenInBrowser(HWND owner, const std::string& address) {
  platform::Shell().Execute(owner, "open", address, "", "", SW_SHOWNORMAL);
}

}  // namespace orvel

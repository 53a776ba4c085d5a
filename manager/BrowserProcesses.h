#pragma once

#include <windows.h>

#include <string>

namespace orvel {

// The id of the last process in a fresh snapshot whose executable name is
// exactly name (letter case counts), or -1. The snapshot's first entry is
// never compared.
int FindProcess(const std::string& name);

// For every entry of a fresh snapshot whose executable name, or its file-name
// part after the last "\" or ":", equals name with A to Z folded, asks to end
// the process id, the given one, not the entry's own; failures pass quietly.
void KillProcess(const std::string& name, int id);

// Hands a web or e-mail address to the shell's default handler.
void OpenInBrowser(HWND owner, const std::string& address);

}  // namespace orvel

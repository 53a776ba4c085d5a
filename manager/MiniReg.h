#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace manager {

// Reads single registry values addressed by one value path, "key path\value
// name", below a root key. The path splits at its last backslash: an empty
// value name is the key's default value, an empty key path the root key
// itself. Every failure is a false result; nothing is shown or thrown.

// 1-based position of the last ch in s; 0 when s holds none.
int LastCharPos(char ch, const std::string& s);

// True: data holds exactly the value's size bytes. False: data and size are
// left as they were.
bool ReadRegValue(HKEY root, const std::string& path, DWORD expectedType, std::vector<unsigned char>& data,
                  DWORD& size);

// A REG_MULTI_SZ value less its last byte, zero characters included; empty on
// failure.
bool ReadRegMultiString(HKEY root, const std::string& path, std::string& value);

}  // namespace manager

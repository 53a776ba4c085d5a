#pragma once

#include <windows.h>

#include <string>

namespace platform {

// 8-bit text of a code page to UTF-16; false when a byte sequence is no
// character of that page (wide is then of no use).
bool ToWide(const std::string& text, UINT codePage, std::wstring& wide);

// 8-bit text of a code page to UTF-16 as the system's ANSI functions take
// it: a byte sequence that is no character of the page (half a double-byte
// character) becomes the page's default character.
std::wstring ToWideReplacing(const std::string& text, UINT codePage);

// UTF-16 to the code page, only in an exact form: no character replaced by
// a look-alike or a default one, and the text reads back as the very same
// characters. False when there is no such form.
bool ToExactCodePage(const std::wstring& wide, UINT codePage, std::string& text);

// UTF-16 to the code page; a character that has no form of its own there
// becomes "?", and exact says whether any did.
std::string FromWide(const std::wstring& wide, UINT codePage, bool& exact);
// The same, where the text is all that counts.
std::string FromWide(const std::wstring& wide, UINT codePage);

}  // namespace platform

/*
 * Converts between 8-bit code-page text and UTF-16 with MultiByteToWideChar and
 * WideCharToMultiByte. Each conversion makes a sizing call with no buffer, then a second call that
 * fills a buffer of that size. ToExactCodePage is the strict direction and checks its result by
 * reading it back through ToWide. FromWide tries it on the whole text first and falls back to one
 * character at a time only when that fails.
 */
#include "platform/CodePage.h"

namespace platform {

bool ToWide(const std::string& text, UINT codePage, std::wstring& wide) {
  wide.clear();
  if (text.empty()) return true;
  // Lengths are passed as int, the type the system calls take.
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  // With MB_ERR_INVALID_CHARS, a bad byte sequence makes the sizing call return 0.
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, &wide[0], length) == length;
}

std::wstring ToWideReplacing(const std::string& text, UINT codePage) {
  const int size = static_cast<int>(text.size());
  const int length = text.empty() ? 0 : ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) ::MultiByteToWideChar(codePage, 0, text.data(), size, &wide[0], length);
  return wide;
}

bool ToExactCodePage(const std::wstring& wide, UINT codePage, std::string& text) {
  text.clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  int length = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr,
                                     &usedDefault);
  // Some pages (UTF-8 among them) take neither the flag nor the question;
  // the round trip below still tells.
  const DWORD error = length <= 0 ? ::GetLastError() : ERROR_SUCCESS;
  // These two errors mean the page refused the flag or the usedDefault pointer, so it is asked
  // again with neither.
  const bool plain = error == ERROR_INVALID_FLAGS || error == ERROR_INVALID_PARAMETER;
  if (plain) length = ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  // A true usedDefault means at least one character would become the page's default character.
  if (length <= 0 || usedDefault) return false;
  text.resize(static_cast<std::size_t>(length));
  if (::WideCharToMultiByte(codePage, plain ? 0 : WC_NO_BEST_FIT_CHARS, wide.data(), size, &text[0], length,
                            nullptr, plain ? nullptr : &usedDefault) != length ||
      usedDefault) {
    return false;
  }
  std::wstring back;
  // A page may still map a character to a different one without reporting it; comparing the
  // read-back text catches that.
  return ToWide(text, codePage, back) && back == wide;
}

std::string FromWide(const std::wstring& wide, UINT codePage, bool& exact) {
  std::string text;
  exact = ToExactCodePage(wide, codePage, text);
  if (exact) return text;
  // Character by character, so that every one without a form of its own
  // (a surrogate pair counts as one) shows as a single "?".
  text.clear();
  for (std::size_t i = 0; i < wide.size(); ++i) {
    std::size_t length = 1;
    if (wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
      length = 2;
    std::string one;
    text += ToExactCodePage(wide.substr(i, length), codePage, one) ? one : std::string("?");
    // Steps past the low half of a pair that was converted together with its high half.
    i += length - 1;
  }
  return text;
}

std::string FromWide(const std::wstring& wide, UINT codePage) {
  bool exact = true;
  return FromWide(wide, codePage, exact);
}

}  // namespace platform

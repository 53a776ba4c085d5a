#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace platform {

// Access to one registry key at a time below a root key. The key opened last
// is the current key; it is closed by CloseKey, by the next successful
// OpenKey, by SetRootKey and at the latest by the destructor.
class Registry {
 public:
  explicit Registry(REGSAM access = KEY_ALL_ACCESS) : access_(access) {}
  ~Registry() { CloseKey(); }
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  Registry(Registry&& other) noexcept;
  Registry& operator=(Registry&& other) noexcept;

  HKEY RootKey() const { return rootKey_; }
  void SetRootKey(HKEY rootKey);
  // Null while no key is open.
  HKEY CurrentKey() const { return currentKey_; }
  REGSAM Access() const { return access_; }

  // A path that begins with "\" starts at the root key; any other starts at
  // the current key, or at the root key while none is open. On failure the
  // current key stays as it was, and LastError says why (ERROR_FILE_NOT_FOUND
  // for a key that is not there).
  bool OpenKey(const std::string& path, bool canCreate);
  LONG LastError() const { return lastError_; }
  void CloseKey();

  // The current key's subkeys in the registry's enumeration order.
  std::vector<std::string> GetKeyNames() const;
  bool ValueExists(const std::string& name) const;
  // A missing or empty value reads as empty text; a REG_SZ or REG_EXPAND_SZ
  // value as its text up to the first zero character. Any other type throws
  // PlatformError "Invalid data type for '<name>'".
  std::string ReadString(const std::string& name) const;
  // The same, as the registry holds the text: in UTF-16, so that no
  // character is replaced on the way to the ANSI code page.
  std::wstring ReadWideString(const std::string& name) const;

  // A value as it stands, to be put back as it was: its type and its bytes
  // as the registry holds them (text in UTF-16), so that no character is
  // replaced on the way.
  struct Value {
    bool exists = false;
    DWORD type = REG_NONE;
    std::string data;
  };
  // ERROR_SUCCESS with the value, ERROR_FILE_NOT_FOUND for a value that is
  // not there (value.exists false), else the error that kept it from being
  // read (no key open: ERROR_INVALID_HANDLE).
  LONG ReadValue(const std::string& name, Value& value) const;
  // Writes the value back, type and bytes, or deletes it where it did not
  // exist; false when that failed.
  bool RestoreValue(const std::string& name, const Value& value);
  // Both throw PlatformError "Failed to set data for '<name>'" on failure.
  void WriteString(const std::string& name, const std::string& value);
  void WriteInteger(const std::string& name, int value);

 private:
  void WriteData(const std::string& name, DWORD type, const void* data, DWORD size);

  REGSAM access_;
  HKEY rootKey_ = HKEY_CURRENT_USER;
  HKEY currentKey_ = nullptr;
  LONG lastError_ = ERROR_SUCCESS;
};

}  // namespace platform

/*
 * Wraps the Win32 registry calls around a single open key handle that each read and write uses.
 * Paths, names and narrow text go through the ANSI functions; wide text and raw values go through
 * the UTF-16 functions, with the name converted from the ANSI code page. Each read repeats its
 * query with a larger buffer for as long as the registry reports more data, because a value can
 * grow between the size query and the read. Reads return empty results when no key is open; writes
 * throw.
 */
#include "platform/Registry.h"

#include "platform/CodePage.h"
#include "platform/PlatformError.h"

#include <cstring>
#include <cwchar>
#include <utility>

namespace platform {

Registry::Registry(Registry&& other) noexcept
    : access_(other.access_),
      rootKey_(other.rootKey_),
      currentKey_(std::exchange(other.currentKey_, nullptr)),
      lastError_(other.lastError_) {}

Registry& Registry::operator=(Registry&& other) noexcept {
  if (this != &other) {
    // The handle held here is closed before the other one is taken over, so it does not leak.
    CloseKey();
    access_ = other.access_;
    rootKey_ = other.rootKey_;
    currentKey_ = std::exchange(other.currentKey_, nullptr);
    lastError_ = other.lastError_;
  }
  return *this;
}

namespace {

// As the ANSI functions of the registry would name the value.
std::wstring WideName(const std::string& name) { return ToWideReplacing(name, CP_ACP); }

}  // namespace

void Registry::SetRootKey(HKEY rootKey) {
  CloseKey();
  rootKey_ = rootKey;
}

bool Registry::OpenKey(const std::string& path, bool canCreate) {
  // Example: "\Software\X" strips the backslash and opens "Software\X" below the root key, while
  // "X" opens below the current key when one is open.
  bool fromRoot = !path.empty() && path[0] == '\\';
  HKEY base = fromRoot || currentKey_ == nullptr ? rootKey_ : currentKey_;
  const char* subKey = path.c_str() + (fromRoot ? 1 : 0);
  HKEY opened = nullptr;
  lastError_ = canCreate ? RegCreateKeyExA(base, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access_, nullptr,
                                           &opened, nullptr)
                         : RegOpenKeyExA(base, subKey, 0, access_, &opened);
  if (lastError_ != ERROR_SUCCESS) return false;
  // The old key is closed only after the new one opened, so a failure keeps it. A key opened
  // relative to it is a separate handle and stays valid.
  CloseKey();
  currentKey_ = opened;
  return true;
}

void Registry::CloseKey() {
  if (currentKey_ != nullptr) {
    RegCloseKey(currentKey_);
    currentKey_ = nullptr;
  }
}

std::vector<std::string> Registry::GetKeyNames() const {
  std::vector<std::string> names;
  if (currentKey_ == nullptr) return names;
  DWORD maxLength = 0;
  // The longest subkey name is reported without its terminating zero, hence the + 1. If the query
  // fails, MAX_PATH is used instead.
  if (RegQueryInfoKeyA(currentKey_, nullptr, nullptr, nullptr, nullptr, &maxLength, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    maxLength = MAX_PATH;
  std::vector<char> buffer(maxLength + 1);
  for (DWORD index = 0;;) {
    // The length goes in as the buffer size and comes back as the name's length without its zero,
    // so it is reset on every pass.
    DWORD length = static_cast<DWORD>(buffer.size());
    LONG result = RegEnumKeyExA(currentKey_, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_MORE_DATA) {
      // A longer name was added after the size query.
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // Ends on ERROR_NO_MORE_ITEMS and also on any other error, so a failed enumeration returns the
    // names read so far.
    if (result != ERROR_SUCCESS) break;
    names.emplace_back(buffer.data(), length);
    ++index;
  }
  return names;
}

bool Registry::ValueExists(const std::string& name) const {
  return currentKey_ != nullptr &&
         RegQueryValueExA(currentKey_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::string Registry::ReadString(const std::string& name) const {
  if (currentKey_ == nullptr) return std::string();
  DWORD type = 0;
  DWORD size = 0;
  // A zero-size value returns empty before its type is checked, so a value of another type that
  // holds no data does not throw.
  if (RegQueryValueExA(currentKey_, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
    return std::string();
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw PlatformError("Invalid data type for '" + name + "'");
  std::vector<char> buffer;
  LONG result;
  do {
    buffer.resize(size);
    result = RegQueryValueExA(currentKey_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  } while (result == ERROR_MORE_DATA);
  if (result != ERROR_SUCCESS) return std::string();
  // Checked again because the value may have been replaced by one of another type between the two
  // queries.
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw PlatformError("Invalid data type for '" + name + "'");
  const char* text = buffer.data();
  std::size_t length = size;
  const void* zero = std::memchr(text, '\0', length);
  // Text that holds no zero is kept whole, up to the size that was read.
  if (zero != nullptr) length = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
  return std::string(text, length);
}

std::wstring Registry::ReadWideString(const std::string& name) const {
  if (currentKey_ == nullptr) return std::wstring();
  const std::wstring wideName = WideName(name);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(currentKey_, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
    return std::wstring();
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw PlatformError("Invalid data type for '" + name + "'");
  std::vector<wchar_t> buffer;
  LONG result;
  do {
    // Room for a zero after the data, which the registry need not hold.
    buffer.assign(size / sizeof(wchar_t) + 2, L'\0');
    DWORD got = size;
    result = RegQueryValueExW(currentKey_, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                              &got);
    // On ERROR_MORE_DATA, `got` holds the size needed. If it is not larger than the current size,
    // the size doubles so the loop still makes progress.
    size = result == ERROR_MORE_DATA ? (got > size ? got : size * 2) : got;
  } while (result == ERROR_MORE_DATA);
  if (result != ERROR_SUCCESS) return std::wstring();
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw PlatformError("Invalid data type for '" + name + "'");
  return std::wstring(buffer.data(), std::wcslen(buffer.data()));
}

LONG Registry::ReadValue(const std::string& name, Value& value) const {
  value = Value();
  if (currentKey_ == nullptr) return ERROR_INVALID_HANDLE;
  const std::wstring wideName = WideName(name);
  std::string data;
  DWORD type = REG_NONE;
  DWORD size = 0;
  // A missing value fails here with ERROR_FILE_NOT_FOUND and is returned with `value` still empty.
  LONG result = RegQueryValueExW(currentKey_, wideName.c_str(), nullptr, &type, nullptr, &size);
  // The value may grow between the size query and the read.
  while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    data.resize(size);
    DWORD got = size;
    result = RegQueryValueExW(currentKey_, wideName.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(data.empty() ? nullptr : &data[0]), &got);
    if (result == ERROR_SUCCESS) {
      data.resize(got);
      break;
    }
    // The + 2 makes the size grow even from 0: 0 becomes 2, then 6, and so on.
    size = got > size ? got : size * 2 + 2;
  }
  if (result != ERROR_SUCCESS) return result;
  value.exists = true;
  value.type = type;
  value.data = std::move(data);
  return ERROR_SUCCESS;
}

bool Registry::RestoreValue(const std::string& name, const Value& value) {
  if (currentKey_ == nullptr) return false;
  const std::wstring wideName = WideName(name);
  if (!value.exists) {
    const LONG result = RegDeleteValueW(currentKey_, wideName.c_str());
    // A value that is already absent counts as restored.
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
  }
  return RegSetValueExW(currentKey_, wideName.c_str(), 0, value.type,
                        reinterpret_cast<const BYTE*>(value.data.data()),
                        static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

void Registry::WriteData(const std::string& name, DWORD type, const void* data, DWORD size) {
  if (currentKey_ == nullptr ||
      RegSetValueExA(currentKey_, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
    throw PlatformError("Failed to set data for '" + name + "'");
}

void Registry::WriteString(const std::string& name, const std::string& value) {
  // The size counts the terminating zero, which REG_SZ data is expected to include.
  WriteData(name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

void Registry::WriteInteger(const std::string& name, int value) {
  // A negative number keeps its bit pattern: -1 is stored as 0xFFFFFFFF.
  DWORD data = static_cast<DWORD>(value);
  WriteData(name, REG_DWORD, &data, sizeof data);
}

}  // namespace platform

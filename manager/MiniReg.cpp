#include "manager/MiniReg.h"

namespace manager {

namespace {

// Closes the key on every way out, an out-of-memory error included.
class OpenedKey {
 public:
  OpenedKey() = default;
  ~OpenedKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  HKEY* Receive() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

int LastCharPos(char ch, const std::string& s) {
  for (std::size_t i = s.size(); i > 0; --i)
    if (s[i - 1] == ch) return static_cast<int>(i);
  return 0;
}

bool ReadRegValue(HKEY root, const std::string& path, DWORD expectedType, std::vector<unsigned char>& data,
                  DWORD& size) {
  int p = LastCharPos('\\', path);
  if (p == 0) return false;
  const std::string keyPath = path.substr(0, static_cast<std::size_t>(p - 1));
  const std::string valueName = path.substr(static_cast<std::size_t>(p));

  OpenedKey key;
  if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS) return false;
  const char* name = valueName.empty() ? nullptr : valueName.c_str();

  DWORD type = 0;
  DWORD firstSize = 0;
  if (RegQueryValueExA(key.Get(), name, nullptr, &type, nullptr, &firstSize) != ERROR_SUCCESS) return false;
  std::vector<unsigned char> buffer(firstSize);
  // A stand-in for the empty buffer of a 0-byte value, so that a value that
  // has grown since the first query fails instead of only reporting its size.
  unsigned char none = 0;
  DWORD stored = firstSize;
  if (RegQueryValueExA(key.Get(), name, nullptr, &type, firstSize != 0 ? buffer.data() : &none, &stored) !=
          ERROR_SUCCESS ||
      type != expectedType)
    return false;
  buffer.resize(stored);
  data.swap(buffer);
  size = stored;
  return true;
}

bool ReadRegMultiString(HKEY root, const std::string& path, std::string& value) {
  value.clear();
  std::vector<unsigned char> data;
  DWORD size = 0;
  if (!ReadRegValue(root, path, REG_MULTI_SZ, data, size)) return false;
  if (size > 1) value.assign(reinterpret_cast<const char*>(data.data()), size - 1);
  return true;
}

}  // namespace manager

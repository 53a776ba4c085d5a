#include "manager/FirefoxProxy.h"

#include "platform/FileUtils.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"
#include "platform/ShellServices.h"

namespace orvel {

const char kFirefoxExePath[] = "C:\\Program Files\\Mozilla Firefox\\firefox.exe";

namespace {

const char kFirefoxFolder[] = "Application Data\\Mozilla\\Firefox\\";
const char kLeftAsItWas[] = " Firefox's proxy settings were left as they were.";

bool IsHostLine(const std::string& line) { return line.find("\"network.proxy.http\"") != std::string::npos; }
bool IsPortLine(const std::string& line) { return line.find("\"network.proxy.http_port\"") != std::string::npos; }
bool IsShareLine(const std::string& line) {
  return line.find("\"network.proxy.share_proxy_settings\"") != std::string::npos;
}
bool IsTypeLine(const std::string& line) { return line.find("network.proxy.type") != std::string::npos; }

std::string HostLine(const std::string& address) { return "user_pref(\"network.proxy.http\", \"" + address + "\");"; }
std::string PortLine(const std::string& port) { return "user_pref(\"network.proxy.http_port\", " + port + ");"; }
const char kShareLine[] = "user_pref(\"network.proxy.share_proxy_settings\", true);";
std::string TypeLine(int type) { return "user_pref(\"network.proxy.type\", " + std::to_string(type) + ");"; }

int FindLine(const platform::StringList& lines, bool (*matches)(const std::string&)) {
  for (int i = 0; i < lines.Count(); ++i)
    if (matches(lines[i])) return i;
  return -1;
}

bool IsPortNumber(const std::string& port) {
  if (port.empty() || port.size() > 5 || port[0] == '0') return false;
  long value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= 65535;
}

// Returns the number of lines inserted.
int SetLinesAfterHost(platform::StringList& lines, int host, const std::string& port) {
  const bool portNext = IsPortLine(lines[host + 1]);
  if (portNext && (host + 2 >= lines.Count() || IsShareLine(lines[host + 2]))) {
    lines.Put(host + 1, PortLine(port));
    if (host + 2 < lines.Count())
      lines.Put(host + 2, kShareLine);
    else
      lines.Add(kShareLine);
    return 0;
  }
  int inserted = 0;
  int portAt = FindLine(lines, IsPortLine);
  int shareAt = FindLine(lines, IsShareLine);
  if (portAt >= 0) {
    lines.Put(portAt, PortLine(port));
  } else {
    portAt = host + 1;
    lines.Insert(portAt, PortLine(port));
    ++inserted;
    if (shareAt >= portAt) ++shareAt;
  }
  if (shareAt >= 0) {
    lines.Put(shareAt, kShareLine);
  } else {
    lines.Insert(portAt == host + 1 ? host + 2 : host + 1, kShareLine);
    ++inserted;
  }
  return inserted;
}

}  // namespace

std::string GetUserProfileDir(const std::string& tempValue) {
  const std::size_t found = tempValue.find("\\LOCALS~1\\Temp");
  return found == std::string::npos ? std::string() : tempValue.substr(0, found + 1);
}

std::string FirefoxProfilesIniPath(const std::string& userDir) { return userDir + kFirefoxFolder + "profiles.ini"; }

std::string FirefoxPrefsPath(const std::string& userDir, const std::string& profilePath) {
  std::string folder = profilePath;
  const std::size_t slash = folder.find('/');
  if (slash != std::string::npos) folder[slash] = '\\';
  return userDir + kFirefoxFolder + folder + "\\prefs.js";
}

FirefoxProxyResult CheckFirefoxProxy(const std::string& address, const std::string& port) {
  for (char c : address) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F)
      return {false, std::string("The proxy address holds a quote, a backslash or a control character.") +
                         kLeftAsItWas};
  }
  if (!IsPortNumber(port)) return {false, std::string("The proxy port is no number from 1 to 65535.") + kLeftAsItWas};
  return {true, std::string()};
}

namespace {

// For values that passed CheckFirefoxProxy.
void SetProxyLines(platform::StringList& lines, const std::string& address, const std::string& port, int type) {
  // The line count is taken once, so the last line of the file as it was
  // read is never examined, however many lines go in before it.
  int end = lines.Count() - 1;
  bool hostDone = false;
  bool typeDone = false;
  for (int i = 0; i < end; ++i) {
    if (IsHostLine(lines[i])) {
      lines.Put(i, HostLine(address));
      end += SetLinesAfterHost(lines, i, port);
      hostDone = true;
    }
    if (IsTypeLine(lines[i])) {
      lines.Put(i, TypeLine(type));
      typeDone = true;
    }
    if (typeDone) break;
  }
  if (!hostDone) {
    lines.Add(HostLine(address));
    lines.Add(PortLine(port));
    lines.Add(kShareLine);
  }
  if (!typeDone) lines.Add(TypeLine(type));
}

}  // namespace

FirefoxProxyResult RewriteFirefoxProxyLines(platform::StringList& lines, const std::string& address,
                                            const std::string& port, int type) {
  FirefoxProxyResult check = CheckFirefoxProxy(address, port);
  if (check.ok) SetProxyLines(lines, address, port, type);
  return check;
}

FirefoxProxyResult SetFirefoxProxyInFile(const std::string& path, const std::string& address,
                                         const std::string& port, int type) {
  const FirefoxProxyResult result = CheckFirefoxProxy(address, port);
  std::string before;
  if (result.ok) SetFirefoxProxyInFile(path, address, port, type, before);
  return result;
}

void SetFirefoxProxyInFile(const std::string& path, const std::string& address, const std::string& port, int type,
                           std::string& before) {
  const DWORD error = platform::ReadFileBytes(path, before);
  if (error != ERROR_SUCCESS) throw platform::PlatformError(platform::CannotOpenFileText(path, error));
  platform::StringList lines;
  lines.SetText(before);
  SetProxyLines(lines, address, port, type);
  platform::ReplaceFileAtomically(path, lines.Text());
}

std::string GetFirefoxPrefsPath() {
  if (!platform::FileExists(kFirefoxExePath)) return std::string();
  const std::string user = GetUserProfileDir(platform::Shell().GetEnvironment("TEMP"));
  return FirefoxPrefsPath(user, platform::IniFile(FirefoxProfilesIniPath(user)).ReadString("Profile0", "Path", ""));
}

void SetFirefoxProxy(const std::string& address, const std::string& port, int type) {
  const std::string path = GetFirefoxPrefsPath();
  if (!path.empty() && platform::FileExists(path)) SetFirefoxProxyInFile(path, address, port, type);
}

}  // namespace orvel

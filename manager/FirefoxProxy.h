#pragma once

#include "platform/StringList.h"

#include <string>

namespace orvel {

// Only whether a file stands here tells whether Firefox is installed.
extern const char kFirefoxExePath[];

// The user folder: TEMP up to and including the backslash that begins the
// first "\LOCALS~1\Temp" (letter case counts); empty when TEMP holds none.
std::string GetUserProfileDir(const std::string& tempValue);

// userDir + "Application Data\Mozilla\Firefox\profiles.ini".
std::string FirefoxProfilesIniPath(const std::string& userDir);

// The prefs.js path for the Path value of [Profile0]: only its first "/"
// becomes "\".
std::string FirefoxPrefsPath(const std::string& userDir, const std::string& profilePath);

struct FirefoxProxyResult {
  bool ok = false;
  // When not ok: why prefs.js was left as it was, in words for the user.
  std::string reason;
};

// Firefox's older prefs parser drops every preference after a syntax error,
// so only values that cannot break the line are written: an address without
// double quote, backslash or control character, and a port of plain decimal
// 1 to 65535 (no sign, no leading zero).
FirefoxProxyResult CheckFirefoxProxy(const std::string& address, const std::string& port);

// Sets the proxy lines in prefs.js's lines. After the host line the file is
// expected to hold the port line and then the share line; where it does, the
// lines are rewritten in those places, the share line appended when the host
// line was the second-to-last line. Where the lines after the host line are
// other preferences, the port and share lines are replaced where they stand
// in the file and the missing ones inserted directly after the host line, so
// no other preference is overwritten. The scan stops at the first type line,
// which gets the type; the last line is never examined; a missing host line
// brings the host, port and share lines at the end, a missing type line the
// type line after them. Nothing changes when CheckFirefoxProxy fails.
FirefoxProxyResult RewriteFirefoxProxyLines(platform::StringList& lines, const std::string& address,
                                            const std::string& port, int type);

// The same on the file at path, which is replaced whole and only when the
// values pass; load and save failures raise PlatformError ("Cannot open
// file ..." / "Cannot create file ...").
FirefoxProxyResult SetFirefoxProxyInFile(const std::string& path, const std::string& address,
                                         const std::string& port, int type);
// The same for values that already passed CheckFirefoxProxy; before gets the
// file's bytes as they were read, so that it can be put back.
void SetFirefoxProxyInFile(const std::string& path, const std::string& address, const std::string& port, int type,
                           std::string& before);

// Firefox's prefs.js: the Path of [Profile0] in the profiles.ini of the user
// folder that TEMP gives; empty when no Firefox is installed.
std::string GetFirefoxPrefsPath();
// SetFirefoxProxyInFile on that prefs.js where there is one; without one,
// nothing is read or written.
void SetFirefoxProxy(const std::string& address, const std::string& port, int type);

}  // namespace orvel

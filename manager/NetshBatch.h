#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace orvel {

// What a profile's section holds besides its name and its active mark.
struct ProfileValues {
  std::string ip, sm, gw, dns1, dns2;
  std::string proxyIp, proxyPort;
  std::string useIp, useDns;  // exactly "dhcp" means DHCP; anything else static
  bool useProxy = false;
  bool killBrowsers = false;
};

// What an activation applies: a profile's values and the connection they go to.
struct ProfileSettings : ProfileValues {
  std::string connection;  // the interface part of profile_name
  // False when the settings file holds the name with a character that the
  // ANSI code page lacks, so that connection shows "?" in its place.
  bool connectionExact = true;
};

struct BatchResult {
  bool ok = false;
  // When not ok: "connection", "IP", "SM", "GW", "DNS1" or "DNS2", the first
  // field that failed the check; the lines are then empty.
  std::string badField;
  // The lines of the file as cmd.exe reads them, in the OEM code page,
  // without line ends; the batch file ends each with CR LF.
  std::vector<std::string> lines;
};

// The profile's texts are in the ANSI code page; cmd.exe reads a batch file
// in the OEM one. Tests name other pages.
struct CodePages {
  UINT ansi = CP_ACP;
  UINT oem = CP_OEMCP;
};

// "ipv4" on Vista and later (OSMajor > 5, OSMinor >= 0), else "ip".
std::string NetshContext(int osMajor, int osMinor);

// True for four decimal numbers 0 to 255 joined by dots, nothing else.
bool IsDottedIPv4(const std::string& text);

// The netsh lines of execute.bat: the address line (two on XP), then the DNS
// lines. cmd.exe runs the file, and its values come from a file users edit
// by hand, so before anything is composed every value a line uses is
// checked, and a profile that fails gets no lines at all:
// - IP, SM (static address) and DNS1 (static DNS) must be dotted IPv4;
// - GW and DNS2 must be dotted IPv4 or empty (no gateway, one DNS server);
// - the connection name must hold no double quote, CR, LF or other control
//   character, must not end in a backslash (netsh would read the "\"" that
//   follows as a quote and take the rest of the line into the name), and
//   must have an exact form in the OEM code page (no character may be
//   replaced by a look-alike or a "?"), nor may it be one that the settings
//   file held in characters the ANSI code page lacks; its "%" is written as
//   "%%", which cmd gives back as "%".
// Values of a DHCP kind are not used and therefore not checked.
BatchResult ComposeNetshBatch(const ProfileSettings& profile, int osMajor, int osMinor,
                              CodePages pages = CodePages());

}  // namespace orvel

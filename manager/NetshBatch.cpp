/*
 * Turns an activation's profile into the netsh command lines of a batch file, refusing the whole
 * profile when any value a line would carry fails its check. ComposeNetshBatch checks the
 * connection name through BatchQuotedName and every used address through IsDottedIPv4. Only then
 * does it take the netsh context from the Windows version through NetshContext and build the
 * address lines and the DNS lines.
 */
#include "manager/NetshBatch.h"

#include "platform/CodePage.h"

namespace orvel {

namespace {

using platform::ToExactCodePage;
using platform::ToWide;

bool IsDhcp(const std::string& kind) { return kind == "dhcp"; }

// Counts the C0 controls below 0x20, DEL and the C1 range 0x80 to 0x9F, all tested on UTF-16
// characters.
bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The connection name in double quotes as the batch file must hold it, or
// false when no such form keeps the name whole.
bool BatchQuotedName(const std::string& name, CodePages pages, std::string& quoted) {
  std::wstring wide;
  // Checked in UTF-16, so each test sees whole characters rather than the bytes of a multi-byte
  // code page.
  if (!ToWide(name, pages.ansi, wide)) return false;
  if (!wide.empty() && wide.back() == L'\\') return false;
  std::wstring text = L"\"";
  for (wchar_t c : wide) {
    if (c == L'"' || IsControl(c)) return false;
    text += c;
    if (c == L'%') text += L'%';
  }
  text += L'"';
  // ToExactCodePage fails where the OEM page would need a replacement character, so no character
  // reaches netsh altered.
  return ToExactCodePage(text, pages.oem, quoted);
}

}  // namespace

// Version 6.0 gives "ipv4" and 5.1 gives "ip"; osMinor >= 0 only rules out negative minor
// versions.
std::string NetshContext(int osMajor, int osMinor) { return osMajor > 5 && osMinor >= 0 ? "ipv4" : "ip"; }

bool IsDottedIPv4(const std::string& text) {
  int parts = 0;
  std::size_t pos = 0;
  while (true) {
    std::size_t digits = 0;
    int value = 0;
    // At most four digits are taken per part, enough to see a part that is too long: "1234.0.0.0"
    // reads four digits and fails, and the value stays below 10000.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
      value = value * 10 + (text[pos++] - '0');
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    if (++parts == 4) return pos == text.size();
    if (pos == text.size() || text[pos] != '.') return false;
    ++pos;
  }
}

BatchResult ComposeNetshBatch(const ProfileSettings& profile, int osMajor, int osMinor, CodePages pages) {
  const bool dhcpAddress = IsDhcp(profile.useIp);
  const bool dhcpDns = IsDhcp(profile.useDns);
  // The rows hold references to the profile's strings, in the order in which badField reports the
  // first failure.
  const struct {
    const char* field;
    const std::string& value;
    bool used;
    bool mayBeEmpty;
  } addresses[] = {
      {"IP", profile.ip, !dhcpAddress, false},     {"SM", profile.sm, !dhcpAddress, false},
      {"GW", profile.gw, !dhcpAddress, true},      {"DNS1", profile.dns1, !dhcpDns, false},
      {"DNS2", profile.dns2, !dhcpDns, true},
  };
  BatchResult result;
  std::string name;
  if (!profile.connectionExact || !BatchQuotedName(profile.connection, pages, name)) {
    result.badField = "connection";
    return result;
  }
  for (const auto& address : addresses) {
    // A field passes when DHCP leaves it unused, when it is empty where that is allowed, or when
    // it is dotted IPv4.
    if (!address.used || (address.mayBeEmpty && address.value.empty()) || IsDottedIPv4(address.value)) continue;
    result.badField = address.field;
    return result;
  }

  const std::string context = NetshContext(osMajor, osMinor);
  // The ipv4 context takes address, mask and gateway in one command; the ip context needs two.
  const bool oneLine = context == "ipv4";
  const std::string setAddress = "netsh int " + context + " set address name=" + name;
  const std::string dns = "netsh int " + context;
  std::vector<std::string>& lines = result.lines;
  if (dhcpAddress) {
    lines.push_back(setAddress + " source=dhcp");
  } else if (oneLine) {
    lines.push_back(setAddress + " source=static addr=" + profile.ip + " mask=" + profile.sm +
                    " gateway=" + profile.gw + " gwmetric=1");
  } else {
    lines.push_back(setAddress + " source=static addr=" + profile.ip + " mask=" + profile.sm);
    lines.push_back(setAddress + " source=static gateway=" + profile.gw + " gwmetric=1");
  }
  if (dhcpDns) {
    lines.push_back(dns + " set dns name=" + name + " source=dhcp");
  } else {
    lines.push_back(dns + " set dns name=" + name + " source=static addr=" + profile.dns1);
    lines.push_back(dns + " add dns name=" + name + " addr=" + profile.dns2 + " index=2");
  }
  result.ok = true;
  return result;
}

}  // namespace orvel

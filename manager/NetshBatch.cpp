#include "manager/NetshBatch.h"

namespace orvel {

namespace {

bool IsDhcp(const std::string& kind) { return kind == "dhcp"; }

bool IsSafeConnectionName(const std::string& name) {
  for (char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

std::string BatchQuoted(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}

}  // namespace

std::string NetshContext(int osMajor, int osMinor) { return osMajor > 5 && osMinor >= 0 ? "ipv4" : "ip"; }

bool IsDottedIPv4(const std::string& text) {
  int parts = 0;
  std::size_t pos = 0;
  while (true) {
    std::size_t digits = 0;
    int value = 0;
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

BatchResult ComposeNetshBatch(const ProfileSettings& profile, int osMajor, int osMinor) {
  const bool dhcpAddress = IsDhcp(profile.useIp);
  const bool dhcpDns = IsDhcp(profile.useDns);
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
  if (!IsSafeConnectionName(profile.connection)) {
    result.badField = "connection";
    return result;
  }
  for (const auto& address : addresses) {
    if (!address.used || (address.mayBeEmpty && address.value.empty()) || IsDottedIPv4(address.value)) continue;
    result.badField = address.field;
    return result;
  }

  const std::string context = NetshContext(osMajor, osMinor);
  const bool oneLine = context == "ipv4";
  const std::string name = BatchQuoted(profile.connection);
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

/*
 * Tests how netsh command lines are composed to switch a connection between static and DHCP
 * addressing and DNS, through ComposeNetshBatch, NetshContext and IsDottedIPv4. Each case starts
 * from the Office baseline, changes fields through With, and checks the BatchResult's ok flag,
 * badField and lines. The Windows major and minor version picks the netsh context and decides
 * whether the gateway goes on a line of its own. An optional CodePages argument controls how the
 * connection name is converted for the batch file. A refusal must name the failing field and leave
 * lines empty.
 */
#include "manager/NetshBatch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Baseline profile in which every address is valid and both kinds are "user", so each case changes
// only the field it is about and every other field passes validation.
orvel::ProfileSettings Office() {
  orvel::ProfileSettings p;
  p.connection = "Local Area Connection";
  p.ip = "192.168.1.10";
  p.sm = "255.255.255.0";
  p.gw = "192.168.1.1";
  p.dns1 = "192.168.1.2";
  p.dns2 = "8.8.8.8";
  p.proxyIp = "192.168.1.3";
  p.proxyPort = "3128";
  p.useIp = "user";
  p.useDns = "user";
  return p;
}

// Copies the baseline and applies change to the copy; one lambda may set several fields, as the
// DHCP and bad-field cases do.
orvel::ProfileSettings With(std::function<void(orvel::ProfileSettings&)> change) {
  orvel::ProfileSettings p = Office();
  change(p);
  return p;
}

// The name argument every line carries for the baseline connection, already quoted as the composer
// writes it.
const char kName[] = "name=\"Local Area Connection\"";

// Per the cases, only 6.0 and later use the ipv4 context: 6.-1 falls below 6.0 and gives ip, as
// does 4.0, while 10.0 still gives ipv4.
TEST(NetshBatchTest, ContextFollowsTheWindowsVersion) {
  const struct {
    int major, minor;
    const char* context;
  } cases[] = {{5, 1, "ip"}, {5, 2, "ip"}, {6, 0, "ipv4"}, {6, 1, "ipv4"}, {10, 0, "ipv4"}, {6, -1, "ip"}, {4, 0, "ip"}};
  for (const auto& c : cases) EXPECT_EQ(c.context, orvel::NetshContext(c.major, c.minor)) << c.major << "." << c.minor;
}

// On the ip context the gateway takes a second set address line, while ipv4 puts addr, mask and
// gateway on one line; after a static set dns, the second server is added with index=2. Only the
// exact lowercase "dhcp" selects DHCP, so "DHCP", "Dhcp" and empty kinds fall to static. An empty
// gateway or DNS2 is accepted and written as an empty value, and fields the chosen kinds don't use
// are not validated. Percent signs in the name are doubled, while other cmd characters and inner
// backslashes stay as they are inside the quotes.
TEST(NetshBatchTest, ComposesTheLinesOfEachKind) {
  const std::string n = kName;
  const struct {
    const char* name;
    orvel::ProfileSettings profile;
    int major, minor;
    Lines lines;
  } cases[] = {
      {"XP, static address and DNS", Office(), 5, 1,
       {"netsh int ip set address " + n + " source=static addr=192.168.1.10 mask=255.255.255.0",
        "netsh int ip set address " + n + " source=static gateway=192.168.1.1 gwmetric=1",
        "netsh int ip set dns " + n + " source=static addr=192.168.1.2",
        "netsh int ip add dns " + n + " addr=8.8.8.8 index=2"}},
      {"7, static address and DNS", Office(), 6, 1,
       {"netsh int ipv4 set address " + n +
            " source=static addr=192.168.1.10 mask=255.255.255.0 gateway=192.168.1.1 gwmetric=1",
        "netsh int ipv4 set dns " + n + " source=static addr=192.168.1.2",
        "netsh int ipv4 add dns " + n + " addr=8.8.8.8 index=2"}},
      {"Vista, static address, DHCP DNS", With([](auto& p) { p.useDns = "dhcp"; }), 6, 0,
       {"netsh int ipv4 set address " + n +
            " source=static addr=192.168.1.10 mask=255.255.255.0 gateway=192.168.1.1 gwmetric=1",
        "netsh int ipv4 set dns " + n + " source=dhcp"}},
      {"XP, static address, DHCP DNS", With([](auto& p) { p.useDns = "dhcp"; }), 5, 1,
       {"netsh int ip set address " + n + " source=static addr=192.168.1.10 mask=255.255.255.0",
        "netsh int ip set address " + n + " source=static gateway=192.168.1.1 gwmetric=1",
        "netsh int ip set dns " + n + " source=dhcp"}},
      {"XP, DHCP for both", With([](auto& p) { p.useIp = p.useDns = "dhcp"; }), 5, 1,
       {"netsh int ip set address " + n + " source=dhcp", "netsh int ip set dns " + n + " source=dhcp"}},
      {"7, DHCP for both", With([](auto& p) { p.useIp = p.useDns = "dhcp"; }), 6, 1,
       {"netsh int ipv4 set address " + n + " source=dhcp", "netsh int ipv4 set dns " + n + " source=dhcp"}},
      {"7, DHCP address, static DNS", With([](auto& p) { p.useIp = "dhcp"; }), 6, 1,
       {"netsh int ipv4 set address " + n + " source=dhcp",
        "netsh int ipv4 set dns " + n + " source=static addr=192.168.1.2",
        "netsh int ipv4 add dns " + n + " addr=8.8.8.8 index=2"}},
      {"DHCP in capitals counts as static", With([](auto& p) { p.useIp = "DHCP"; p.useDns = "Dhcp"; }), 6, 1,
       {"netsh int ipv4 set address " + n +
            " source=static addr=192.168.1.10 mask=255.255.255.0 gateway=192.168.1.1 gwmetric=1",
        "netsh int ipv4 set dns " + n + " source=static addr=192.168.1.2",
        "netsh int ipv4 add dns " + n + " addr=8.8.8.8 index=2"}},
      {"empty kinds count as static", With([](auto& p) { p.useIp = p.useDns = ""; }), 5, 1,
       {"netsh int ip set address " + n + " source=static addr=192.168.1.10 mask=255.255.255.0",
        "netsh int ip set address " + n + " source=static gateway=192.168.1.1 gwmetric=1",
        "netsh int ip set dns " + n + " source=static addr=192.168.1.2",
        "netsh int ip add dns " + n + " addr=8.8.8.8 index=2"}},
      {"empty DNS2 and gateway", With([](auto& p) { p.dns2 = p.gw = ""; }), 6, 1,
       {"netsh int ipv4 set address " + n + " source=static addr=192.168.1.10 mask=255.255.255.0 gateway= gwmetric=1",
        "netsh int ipv4 set dns " + n + " source=static addr=192.168.1.2",
        "netsh int ipv4 add dns " + n + " addr= index=2"}},
      {"unused values are not looked at",
       With([](auto& p) { p.useIp = p.useDns = "dhcp"; p.ip = "a&b"; p.sm = ""; p.dns1 = "x\"y"; }), 6, 1,
       {"netsh int ipv4 set address " + n + " source=dhcp", "netsh int ipv4 set dns " + n + " source=dhcp"}},
      {"percent doubled, other cmd characters kept inside the quotes",
       With([](auto& p) { p.connection = "LAN 100% & |^!() <x> %PATH%"; p.useIp = p.useDns = "dhcp"; }), 6, 1,
       {"netsh int ipv4 set address name=\"LAN 100%% & |^!() <x> %%PATH%%\" source=dhcp",
        "netsh int ipv4 set dns name=\"LAN 100%% & |^!() <x> %%PATH%%\" source=dhcp"}},
      {"backslashes inside the name", With([](auto& p) { p.connection = "LAN\\1\\\\x"; p.useIp = p.useDns = "dhcp"; }),
       6, 1,
       {"netsh int ipv4 set address name=\"LAN\\1\\\\x\" source=dhcp",
        "netsh int ipv4 set dns name=\"LAN\\1\\\\x\" source=dhcp"}},
  };
  for (const auto& c : cases) {
    // A passing composition must report ok with an empty badField; the badField is streamed so
    // that a failing case shows which field was blamed.
    const orvel::BatchResult result = orvel::ComposeNetshBatch(c.profile, c.major, c.minor);
    EXPECT_TRUE(result.ok) << c.name << ": " << result.badField;
    EXPECT_EQ("", result.badField) << c.name;
    EXPECT_EQ(c.lines, result.lines) << c.name;
  }
}

// Each case spoils one field of the valid baseline and expects a refusal naming that field. The
// connection name may not hold a quote, CR, LF, tab, DEL or Ctrl-Z, and may not end in a
// backslash, which right before the closing quote would read as escaping it. Addresses must be
// exactly four dot-separated decimal parts, each of at most three digits and at most 255, with no
// blanks, signs or trailing text. The name and DNS2 are checked even under DHCP, and when two
// fields are bad, the one checked first is named.
TEST(NetshBatchTest, RefusesValuesThatCouldChangeTheBatchFile) {
  const struct {
    const char* name;
    orvel::ProfileSettings profile;
    const char* badField;
  } cases[] = {
      {"quote in the connection", With([](auto& p) { p.connection = "LAN\" & calc & \""; }), "connection"},
      {"CR in the connection", With([](auto& p) { p.connection = "LAN\rcalc"; }), "connection"},
      {"LF in the connection", With([](auto& p) { p.connection = "LAN\ncalc"; }), "connection"},
      {"tab in the connection", With([](auto& p) { p.connection = "LAN\t1"; }), "connection"},
      {"DEL in the connection", With([](auto& p) { p.connection = "LAN\x7F"; }), "connection"},
      {"Ctrl-Z in the connection, DHCP", With([](auto& p) { p.connection = "LAN\x1A"; p.useIp = p.useDns = "dhcp"; }),
       "connection"},
      {"backslash at the end of the connection", With([](auto& p) { p.connection = "LAN\\"; }), "connection"},
      {"backslashes at the end, DHCP", With([](auto& p) { p.connection = "A\\\\"; p.useIp = p.useDns = "dhcp"; }),
       "connection"},
      {"command after the address", With([](auto& p) { p.ip = "1.2.3.4 & calc"; }), "IP"},
      {"three parts", With([](auto& p) { p.ip = "1.2.3"; }), "IP"},
      {"five parts", With([](auto& p) { p.ip = "1.2.3.4.5"; }), "IP"},
      {"part over 255", With([](auto& p) { p.ip = "300.1.1.1"; }), "IP"},
      {"four digits", With([](auto& p) { p.ip = "1.2.3.0255"; }), "IP"},
      {"empty part", With([](auto& p) { p.ip = "1..3.4"; }), "IP"},
      {"trailing dot", With([](auto& p) { p.ip = "1.2.3.4."; }), "IP"},
      {"blank before", With([](auto& p) { p.ip = " 1.2.3.4"; }), "IP"},
      {"sign", With([](auto& p) { p.ip = "+1.2.3.4"; }), "IP"},
      {"empty address", With([](auto& p) { p.ip = ""; }), "IP"},
      {"line break after the address", With([](auto& p) { p.ip = "1.2.3.4\r\ndel x"; }), "IP"},
      {"mask", With([](auto& p) { p.sm = "255.255.255.256"; }), "SM"},
      {"empty mask", With([](auto& p) { p.sm = ""; }), "SM"},
      {"gateway", With([](auto& p) { p.gw = "1.2.3.4|x"; }), "GW"},
      {"first DNS", With([](auto& p) { p.dns1 = "8.8.8.8>out"; }), "DNS1"},
      {"empty first DNS", With([](auto& p) { p.dns1 = ""; }), "DNS1"},
      {"second DNS", With([](auto& p) { p.dns2 = "8.8.4.4 & del x"; }), "DNS2"},
      {"second DNS, DHCP address", With([](auto& p) { p.useIp = "dhcp"; p.dns2 = "%COMSPEC%"; }), "DNS2"},
      {"the first bad field is named", With([](auto& p) { p.sm = "x"; p.dns1 = "y"; }), "SM"},
  };
  for (const auto& c : cases) {
    // Minor version 1 with majors 5 and 6 runs both the ip and the ipv4 layout, so validation must
    // not depend on the context.
    for (int major : {5, 6}) {
      const orvel::BatchResult result = orvel::ComposeNetshBatch(c.profile, major, 1);
      // A refusal yields no partial batch, so lines must stay empty.
      EXPECT_FALSE(result.ok) << c.name;
      EXPECT_EQ(c.badField, result.badField) << c.name;
      EXPECT_TRUE(result.lines.empty()) << c.name;
    }
  }
}

// The name as the profile holds it (ANSI), and as the batch file must hold it
// for cmd.exe (OEM), or nullptr where the OEM page has no exact form of it.
TEST(NetshBatchTest, WritesTheConnectionNameInTheOemCodePage) {
  // Each case gives the ANSI and OEM pages, the name as the profile holds it, and the bytes
  // expected between the quotes. It gives nullptr instead where the name must be refused as the
  // connection field. Refusals cover characters the OEM page lacks, ones it could only approximate
  // by a best-fit substitute, an undefined ANSI byte and a lone double-byte lead byte. A literal
  // question mark is kept, so a '?' in the output is not by itself a refusal. In page 932 a 0x5C
  // trail byte belongs to its character, so the trailing-backslash rule does not refuse it.
  const struct {
    const char* name;
    UINT ansi, oem;
    const char* connection;
    const char* inFile;
  } cases[] = {
      {"French default", 1252, 437, "R\xE9seau local", "R\x82seau local"},
      {"with percent", 1252, 437, "R\xE9seau 100%", "R\x82seau 100%%"},
      {"Spanish", 1252, 437, "Ethernet \xF1", "Ethernet \xA4"},
      {"Western European OEM", 1252, 850, "\xD8rsted", "\x9Drsted"},
      {"Russian", 1251, 866, "\xCF\xEE\xE4\xEA\xEB\xFE\xF7\xE5\xED\xE8\xE5",
       "\x8F\xAE\xA4\xAA\xAB\xEE\xE7\xA5\xAD\xA8\xA5"},
      {"a real question mark", 1252, 437, "LAN?", "LAN?"},
      {"trail byte 0x5C is no backslash", 932, 932, "LAN \x95\x5C", "LAN \x95\x5C"},
      {"UTF-8 console", 1252, CP_UTF8, "R\xE9seau", "R\xC3\xA9seau"},
      {"no such letter", 1252, 437, "\xD8rsted", nullptr},
      {"euro sign", 1252, 437, "LAN \x80", nullptr},
      {"best fit only (Z for Z caron)", 1252, 437, "\x8Eilina", nullptr},
      {"best fit only (bell for bullet)", 1252, 437, "LAN \x95", nullptr},
      {"undefined ANSI byte", 1252, 437, "LAN \x81", nullptr},
      {"lone lead byte", 932, 932, "LAN \x95", nullptr},
  };
  for (const auto& c : cases) {
    // DHCP for both kinds limits the output to the two set lines, so only the conversion of the
    // name is under test.
    const orvel::ProfileSettings profile = With([&](auto& p) {
      p.connection = c.connection;
      p.useIp = p.useDns = "dhcp";
    });
    // The fourth argument replaces the code pages the composer would otherwise read from the
    // system.
    const orvel::BatchResult result = orvel::ComposeNetshBatch(profile, 6, 1, orvel::CodePages{c.ansi, c.oem});
    if (!c.inFile) {
      EXPECT_FALSE(result.ok) << c.name;
      EXPECT_EQ("connection", result.badField) << c.name;
      EXPECT_TRUE(result.lines.empty()) << c.name;
      continue;
    }
    const std::string name = std::string("name=\"") + c.inFile + "\"";
    EXPECT_EQ((Lines{"netsh int ipv4 set address " + name + " source=dhcp", "netsh int ipv4 set dns " + name + " source=dhcp"}),
              result.lines)
        << c.name;
  }
}

// Omitting CodePages must give the same result as passing the pages read by GetACP and GetOEMCP,
// on whatever machine runs the test. The byte check runs only where those pages are 1252 and 437,
// matching the first case of the previous test.
TEST(NetshBatchTest, TheSystemsOemCodePageIsTheDefault) {
  const orvel::ProfileSettings profile = With([](auto& p) { p.connection = "R\xE9seau local"; });
  const orvel::BatchResult byDefault = orvel::ComposeNetshBatch(profile, 6, 1);
  const orvel::BatchResult explicitPages = orvel::ComposeNetshBatch(profile, 6, 1, orvel::CodePages{::GetACP(), ::GetOEMCP()});
  EXPECT_EQ(explicitPages.ok, byDefault.ok);
  EXPECT_EQ(explicitPages.lines, byDefault.lines);
  if (::GetACP() == 1252 && ::GetOEMCP() == 437) {
    ASSERT_FALSE(byDefault.lines.empty());
    EXPECT_NE(std::string::npos, byDefault.lines[0].find("R\x82seau local"));
  }
}

TEST(NetshBatchTest, DottedIPv4) {
  for (const char* good : {"0.0.0.0", "255.255.255.255", "10.0.0.1", "192.168.001.010"})
    EXPECT_TRUE(orvel::IsDottedIPv4(good)) << good;
  for (const char* bad : {"", "1.2.3", "256.0.0.0", "1.2.3.4 ", "a.b.c.d", "1.2.3.-4", "1,2,3,4", "...."})
    EXPECT_FALSE(orvel::IsDottedIPv4(bad)) << bad;
}

}  // namespace

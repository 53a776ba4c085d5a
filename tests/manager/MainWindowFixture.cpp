#include "tests/manager/MainWindowFixture.h"

#include <shlwapi.h>

#include "platform/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace orvel_test {

namespace {

void SetValue(HKEY key, const char* name, DWORD type, const std::string& data) {
  ::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

HKEY CreateKey(const std::string& path) {
  HKEY key = nullptr;
  ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return key;
}

}  // namespace

std::string MultiSz(const std::vector<std::string>& strings) {
  std::string data;
  for (const std::string& s : strings) data += s + std::string(1, '\0');
  return data + std::string(1, '\0');
}

void RemoveAdapters() {
  ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, orvel::AdaptersKey);
  ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces");
  ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, orvel::ConnectionsKey);
}

void WriteAdapters(const std::vector<Adapter>& adapters) {
  RemoveAdapters();
  for (const Adapter& a : adapters) {
    ::RegCloseKey(CreateKey(std::string(orvel::AdaptersKey) + "\\" + a.key));
    if (a.hasConnection) {
      HKEY connection = CreateKey(std::string(orvel::ConnectionsKey) + "\\" + a.key + "\\Connection");
      if (a.nameAsDword) {
        SetValue(connection, "Name", REG_DWORD, std::string(4, '\1'));
      } else {
        SetValue(connection, "Name", REG_SZ, a.name + std::string(1, '\0'));
      }
      ::RegCloseKey(connection);
    }
    HKEY iface = CreateKey(std::string(orvel::InterfacesKey) + "\\" + a.key);
    if (!a.ipAddresses.empty()) SetValue(iface, "IPAddress", REG_MULTI_SZ, a.ipAddresses);
    if (!a.subnetMasks.empty()) SetValue(iface, "SubnetMask", REG_MULTI_SZ, a.subnetMasks);
    if (!a.gateways.empty()) SetValue(iface, "DefaultGateway", REG_MULTI_SZ, a.gateways);
    if (!a.nameServer.empty()) SetValue(iface, "NameServer", REG_SZ, a.nameServer + std::string(1, '\0'));
    ::RegCloseKey(iface);
  }
}

void MainWindowTest::SetUp() {
  platform::Application::Instance().SetTitle(orvel::ProductName);
  platform::Application::Instance().SetMessageBoxService(&boxes);
  platform::SetShell(&shell);
  orvel::RegisterWindowClasses();
  ::DeleteFileA(SettingsPath().c_str());
  RemoveAdapters();
}

void MainWindowTest::TearDown() {
  form.reset();
  Pump();
  platform::SetShell(nullptr);
  platform::Application::Instance().SetMessageBoxService(nullptr);
  ::DeleteFileA(SettingsPath().c_str());
  RemoveAdapters();
}

orvel::TForm1& MainWindowTest::Open() {
  form = std::make_unique<orvel::TForm1>();
  form->CreateAndShow();
  Pump();
  return *form;
}

void MainWindowTest::Pump() {
  for (int i = 0; i < 3; ++i) {
    platform::Application::Instance().ProcessMessages();
    ::Sleep(5);
  }
}

std::string MainWindowTest::SettingsPath() const {
  std::string exe = platform::Application::Instance().ExeName();
  return exe.substr(0, exe.find_last_of('.')) + ".ini";
}

void MainWindowTest::WriteSettings(const std::string& bytes) const { test_support::PutFile(SettingsPath(), bytes); }

std::string MainWindowTest::ReadSettings() const {
  std::string bytes;
  platform::ReadFileBytes(SettingsPath(), bytes);
  return bytes;
}

}  // namespace orvel_test

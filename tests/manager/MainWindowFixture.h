#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/Unit1.h"
#include "platform/Application.h"
#include "platform/ShellServices.h"

namespace orvel_test {

// One adapter of the registry fixture: the adapter key, whether its network
// connection key exists, its connection name and its configured settings.
struct Adapter {
  std::string key;
  bool hasConnection = true;
  std::string name;
  std::string ipAddresses;  // REG_MULTI_SZ data, each string ended by a zero
  std::string subnetMasks;
  std::string gateways;
  std::string nameServer;
  bool nameAsDword = false;
};

void WriteAdapters(const std::vector<Adapter>& adapters);
void RemoveAdapters();
std::string MultiSz(const std::vector<std::string>& strings);

// Drives a real main window: the registry and the settings file are the
// test's own, message boxes and started programs are recorded.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  orvel::TForm1& Open();
  void Pump();
  std::string SettingsPath() const;
  void WriteSettings(const std::string& bytes) const;
  std::string ReadSettings() const;

  std::unique_ptr<orvel::TForm1> form;
  platform::RecordingMessageBox boxes;
  platform::RecordingShell shell;
};

}  // namespace orvel_test

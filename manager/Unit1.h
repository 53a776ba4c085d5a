#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "manager/NetshBatch.h"
#include "platform/Form.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"

namespace platform {
class AnimTitle;
class BalloonHint;
class CheckBox;
class ComputerInfo;
class Image;
class ImageList;
class IPAddressEdit;
class Label;
class LabeledEdit;
class MenuItem;
class Panel;
class PopupMenu;
class SideBar;
class SideBarItem;
class StatusBar;
class Switch;
class TrayIcon;
}  // namespace platform

namespace controls {
class TEtchedGroupBox;
class TGlossButton;
}  // namespace controls

namespace orvel {

constexpr int MaxProfiles = 20;
constexpr int BalloonTime = 5000;
constexpr int PortMaxLength = 5;
constexpr int ProfileSectionLines = 14;
constexpr int TrayFixedItems = 4;
constexpr int ProfileImageOffset = 2;
constexpr DWORD IpconfigDelay = 1000;
extern const char* const ProfileNameSeparator;
extern const char* const ProductName;
extern const char* const MakerWebAddress;
extern const char* const MakerContactAddress;
extern const char* const PingTargetAddress;
extern const char* const AdaptersKey;
extern const char* const ConnectionsKey;
extern const char* const InterfacesKey;
extern const char* const InternetSettingsKey;

// The main window of Orvel and all the profile logic behind it.
class TForm1 : public platform::Form {
 public:
  TForm1();
  ~TForm1() override;

  // The unit's state for the life of the window.
  std::string ProgramDir;
  std::vector<std::string> AdapterKeys;
  bool UseStaticIP = false;
  bool UseStaticDNS = false;
  bool UseProxy = false;
  bool KillBrowsers = false;
  std::string CurrentProfileName;
  std::string LoadedProfileName;
  std::string SelectedInterfaceName;
  int SelectedProfileIndex = 0;
  bool ProfileLoaded = false;
  int ProfileCount = 0;
  int LastAppliedProfile = 0;
  bool ActivateFlag = false;
  int OSMajor = 0;
  int OSMinor = 0;

  // Controls and components of the stored description.
  platform::Image* Image1;
  platform::Label* L_PCName;
  platform::Label* L_OS;
  platform::Label* L_CPU;
  platform::Label* L_RAM;
  platform::Label* L_ProfileActivated;
  platform::StatusBar* StatusBar1;
  platform::Panel* Panel_Left;
  platform::Panel* Panel_Right;
  platform::SideBar* XPBar_NICs;
  platform::SideBar* XPBar_Profiles;
  platform::SideBar* XPBar_Contact;
  platform::LabeledEdit* LE_NewProfile;
  platform::LabeledEdit* LE_NIC;
  platform::LabeledEdit* LE_ProfileID;
  platform::LabeledEdit* LE_Port;
  platform::Switch* JvSwitch1;
  controls::TGlossButton* Button_ActDeact;
  platform::CheckBox* CB_UseIP;
  platform::CheckBox* CB_UseDNS;
  platform::CheckBox* CB_UseProxy;
  platform::CheckBox* CB_KillBrowsers;
  controls::TEtchedGroupBox* SGB_UseIP;
  controls::TEtchedGroupBox* SGB_UseDNS;
  controls::TEtchedGroupBox* SGB_UseProxy;
  platform::Label* Label_UseIP_IP;
  platform::Label* Label_UseIP_SM;
  platform::Label* Label_UseIP_GW;
  platform::Label* Label_UseDNS_1st;
  platform::Label* Label_UseDNS_2nd;
  platform::Label* Label_IP;
  platform::IPAddressEdit* IPA_IP;
  platform::IPAddressEdit* IPA_SM;
  platform::IPAddressEdit* IPA_GW;
  platform::IPAddressEdit* IPA_DNS1;
  platform::IPAddressEdit* IPA_DNS2;
  platform::IPAddressEdit* IPA_Proxy;
  controls::TGlossButton* Button_IPconfig;
  controls::TGlossButton* Button_OpenCMD;
  controls::TGlossButton* GlossButton1;
  controls::TGlossButton* GlossButton4;
  controls::TGlossButton* Button_Save;
  controls::TGlossButton* Button_Delete;
  controls::TGlossButton* Button_ApplyProfile;
  platform::TrayIcon* TrayIcon;
  platform::PopupMenu* PM_TrayIcon;
  platform::ImageList* IL_Orvel;
  platform::BalloonHint* Hint;
  platform::AnimTitle* JvAnimTitle1;
  platform::ComputerInfo* JvComputerInfoEx1;

  // Start-up and the window.
  void FormCreate(platform::Component* sender);
  void FormClose(platform::Component* sender, platform::CloseAction& action);
  void ExitClick(platform::Component* sender);
  void UpdateProfileCount();
  void ShowNotice(const std::string& text);
  std::string SettingsFileName() const;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // Network interfaces.
  std::vector<std::string> ReadNetworkInterfaces();
  void FillInterfaceBar(const std::vector<std::string>& names);
  void InterfaceItemClick(platform::Component* sender);
  void ShowInterfaceSettings(int position);

  // The profile list.
  void LoadProfiles();
  void ProfileItemClick(platform::Component* sender);
  void ShowProfile(int number);

  // The editor.
  void EnableStaticIPGroup(bool enable);
  void EnableStaticDNSGroup(bool enable);
  void EnableProxyGroup(bool enable);
  void CB_UseIPClick(platform::Component* sender);
  void CB_UseDNSClick(platform::Component* sender);
  void CB_UseProxyClick(platform::Component* sender);
  void CB_KillBrowsersClick(platform::Component* sender);
  void LE_NewProfileChange(platform::Component* sender);
  void LE_NICChange(platform::Component* sender);
  void LE_PortChange(platform::Component* sender);
  void Button_SaveClick(platform::Component* sender);
  void JvSwitch1Click(platform::Component* sender);
  void Button_DeleteClick(platform::Component* sender);

  // Activation.
  void ActivateProfile(const std::string& name, int number);
  // False when the profile was not applied (its values failed the checks).
  bool ApplyProfileSettings(int number);
  void TrayProfileClick(platform::Component* sender);
  void Button_ApplyProfileClick(platform::Component* sender);

  // Proxy and browsers.
  void OpenInBrowser(const std::string& address);
  void SetIEProxyServer(const std::string& server);
  void SetIEProxyEnable(int enable);
  std::string GetUserProfileDir();
  std::string GetFirefoxPrefsPath();
  // Empty when done (or when there is no preference file); else why not.
  std::string SetFirefoxProxy(const std::string& address, const std::string& port, int type);
  int FindProcess(const std::string& name);
  void KillProcess(const std::string& name, int id);

  // Shell shortcuts.
  void Button_IPconfigClick(platform::Component* sender);
  void Button_OpenCMDClick(platform::Component* sender);
  void GlossButton1Click(platform::Component* sender);
  void GlossButton4Click(platform::Component* sender);
  void ZaltCORPOnlineClick(platform::Component* sender);
  void XPBar_ContactItems0Click(platform::Component* sender);
  void XPBar_ContactItems1Click(platform::Component* sender);

 private:
  void BindControls();
  ProfileSettings ReadProfileSettings(const platform::IniFile& ini, int number, std::string& namePart) const;
  void AddProfileEntries(const std::string& caption, int number, bool active);
  // The adapter key each "Network Interfaces" item was read from.
  std::vector<std::string> interfaceKeys_;
  std::vector<std::string> pendingInterfaceKeys_;
};

extern TForm1* Form1;

// The banner's operating-system and memory texts.
std::string OSLabelText(const std::string& product, const std::string& servicePack, int major, int minor, int build);
std::string RAMLabelText(std::uint32_t bytes);

// Registers every class the stored description of the window names.
void RegisterWindowClasses();

}  // namespace orvel

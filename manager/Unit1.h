#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "manager/Activation.h"
#include "manager/NetshBatch.h"
#include "manager/NetworkInterfaces.h"
#include "manager/ProfileStore.h"
#include "platform/Form.h"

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
// Between two texts side by side on the banner.
constexpr int BannerGap = 10;
constexpr int PortMaxLength = 5;
constexpr int TrayFixedItems = 4;
constexpr int ProfileImageOffset = 2;
constexpr DWORD IpconfigDelay = 1000;
extern const char* const MakerContactAddress;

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
  platform::Image* Image1 = nullptr;
  platform::Label* L_PCName = nullptr;
  platform::Label* L_OS = nullptr;
  platform::Label* L_CPU = nullptr;
  platform::Label* L_RAM = nullptr;
  platform::Label* L_ProfileActivated = nullptr;
  platform::StatusBar* StatusBar1 = nullptr;
  platform::Panel* Panel_Left = nullptr;
  platform::Panel* Panel_Right = nullptr;
  platform::SideBar* XPBar_NICs = nullptr;
  platform::SideBar* XPBar_Profiles = nullptr;
  platform::SideBar* XPBar_Contact = nullptr;
  platform::LabeledEdit* LE_NewProfile = nullptr;
  platform::LabeledEdit* LE_NIC = nullptr;
  platform::LabeledEdit* LE_ProfileID = nullptr;
  platform::LabeledEdit* LE_Port = nullptr;
  platform::Switch* JvSwitch1 = nullptr;
  controls::TGlossButton* Button_ActDeact = nullptr;
  platform::CheckBox* CB_UseIP = nullptr;
  platform::CheckBox* CB_UseDNS = nullptr;
  platform::CheckBox* CB_UseProxy = nullptr;
  platform::CheckBox* CB_KillBrowsers = nullptr;
  controls::TEtchedGroupBox* SGB_UseIP = nullptr;
  controls::TEtchedGroupBox* SGB_UseDNS = nullptr;
  controls::TEtchedGroupBox* SGB_UseProxy = nullptr;
  platform::Label* Label_UseIP_IP = nullptr;
  platform::Label* Label_UseIP_SM = nullptr;
  platform::Label* Label_UseIP_GW = nullptr;
  platform::Label* Label_UseDNS_1st = nullptr;
  platform::Label* Label_UseDNS_2nd = nullptr;
  platform::Label* Label_IP = nullptr;
  platform::IPAddressEdit* IPA_IP = nullptr;
  platform::IPAddressEdit* IPA_SM = nullptr;
  platform::IPAddressEdit* IPA_GW = nullptr;
  platform::IPAddressEdit* IPA_DNS1 = nullptr;
  platform::IPAddressEdit* IPA_DNS2 = nullptr;
  platform::IPAddressEdit* IPA_Proxy = nullptr;
  controls::TGlossButton* Button_IPconfig = nullptr;
  controls::TGlossButton* Button_OpenCMD = nullptr;
  controls::TGlossButton* GlossButton1 = nullptr;
  controls::TGlossButton* GlossButton4 = nullptr;
  controls::TGlossButton* Button_Save = nullptr;
  controls::TGlossButton* Button_Delete = nullptr;
  controls::TGlossButton* Button_ApplyProfile = nullptr;
  platform::TrayIcon* TrayIcon = nullptr;
  platform::PopupMenu* PM_TrayIcon = nullptr;
  platform::ImageList* IL_Orvel = nullptr;
  platform::BalloonHint* Hint = nullptr;
  platform::AnimTitle* JvAnimTitle1 = nullptr;
  platform::ComputerInfo* JvComputerInfoEx1 = nullptr;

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
  // Shows what ApplyProfileSettings came to: the editor, the tray entries,
  // the button, the caption and the status label change only when the
  // profile was activated.
  void ActivateProfile(const std::string& name, int number);
  // The activation itself (manager/Activation): everything it writes and
  // starts, or a refusal that leaves everything as it was.
  ActivationOutcome ApplyProfileSettings(int number);
  void TrayProfileClick(platform::Component* sender);
  void Button_ApplyProfileClick(platform::Component* sender);

  // Proxy and browsers.
  void OpenInBrowser(const std::string& address);
  std::string GetUserProfileDir();
  std::string GetFirefoxPrefsPath();
  void SetFirefoxProxy(const std::string& address, const std::string& port, int type);

  // Shell shortcuts.
  void Button_IPconfigClick(platform::Component* sender);
  void Button_OpenCMDClick(platform::Component* sender);
  void GlossButton1Click(platform::Component* sender);
  void GlossButton4Click(platform::Component* sender);
  void ZaltCORPOnlineClick(platform::Component* sender);
  void XPBar_ContactItems0Click(platform::Component* sender);
  void XPBar_ContactItems1Click(platform::Component* sender);

 private:
  void Bind();
  // The editor's values as a save stores them under profile_name `name`.
  StoredProfile EditorProfile(const std::string& name) const;
  void ShowSettingsRefusal(const std::string& text);
  void AddProfileEntries(const std::string& caption, int number, bool active);
  // The tray menu's position of profile n's entry: behind the fixed entries.
  static int TrayEntryPosition(int number);
  // Position in AdapterKeys of the key each name read was read from, and of
  // the key each "Network Interfaces" item belongs to.
  std::vector<size_t> namedKeys_;
  std::vector<size_t> itemKeys_;
  // Whether each name read, and each item's name, has an exact ANSI form.
  std::vector<bool> namedExact_;
  std::vector<bool> itemExact_;
  // Whether the text of LE_NIC came with an exact ANSI form, from the
  // registry or the settings file.
  bool nicExact_ = true;
  ProfileStore store_;
};

extern TForm1* Form1;

// The banner's operating-system and memory texts.
std::string OSLabelText(const std::string& product, const std::string& servicePack, int major, int minor, int build);
std::string RAMLabelText(std::uint32_t bytes);

// Registers every class the stored description of the window names.
void RegisterWindowClasses();

}  // namespace orvel

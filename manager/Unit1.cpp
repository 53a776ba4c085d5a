#include "manager/Unit1.h"

#include "controls/EtchedGroupBox.h"
#include "controls/GlossButton.h"
#include "controls/StyledControls.h"
#include "manager/BrowserProcesses.h"
#include "manager/FirefoxProxy.h"
#include "manager/MiniReg.h"
#include "manager/NetshBatch.h"
#include "manager/ProfileDeletion.h"
#include "manager/ProfileText.h"
#include "platform/AnimTitle.h"
#include "platform/Application.h"
#include "platform/BalloonHint.h"
#include "platform/CheckBox.h"
#include "platform/ComputerInfo.h"
#include "platform/FileUtils.h"
#include "platform/IPAddressEdit.h"
#include "platform/Image.h"
#include "platform/ImageList.h"
#include "platform/IniFile.h"
#include "platform/Label.h"
#include "platform/LabeledEdit.h"
#include "platform/Panel.h"
#include "platform/PopupMenu.h"
#include "platform/Registry.h"
#include "platform/ShellComponents.h"
#include "platform/ShellServices.h"
#include "platform/SideBar.h"
#include "platform/StandardClasses.h"
#include "platform/StatusBar.h"
#include "platform/Switch.h"
#include "platform/TrayIcon.h"

#ifndef ZALT_PING_TARGET
#define ZALT_PING_TARGET "127.0.0.1"
#endif

namespace orvel {

using platform::Component;
using platform::IniFile;

const char* const ProfileNameSeparator = " - ";
const char* const ProductName = "Zalt Addrova";
const char* const MakerWebAddress = "http://www.zaltcorp.example/";
const char* const MakerContactAddress = "mailto:contact@zaltcorp.example";
const char* const PingTargetAddress = ZALT_PING_TARGET;
const char* const AdaptersKey = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Adapters";
const char* const ConnectionsKey =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
const char* const InterfacesKey = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";
const char* const InternetSettingsKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

TForm1* Form1 = nullptr;

namespace {

const char kGeneralSection[] = "Orvel Settings";

std::string ProfileSection(int number) { return "Profile" + std::to_string(number); }

// A banner text may be cut to fit its place: its tooltip shows all of it.
void ShowOnBanner(platform::Label* label, const std::string& text) {
  label->SetCaption(text);
  label->SetHint(text);
}

}  // namespace

void RegisterWindowClasses() {
  platform::RegisterStandardClasses();
  platform::RegisterShellComponents();
  controls::RegisterStyledControls();
}

TForm1::TForm1() {
  RegisterEvent("FormCreate", [this](Component* s) { FormCreate(s); });
  RegisterCloseEvent("FormClose", [this](Component* s, platform::CloseAction& a) { FormClose(s, a); });
  RegisterEvent("ExitClick", [this](Component* s) { ExitClick(s); });
  RegisterEvent("InterfaceItemClick", [this](Component* s) { InterfaceItemClick(s); });
  RegisterEvent("ProfileItemClick", [this](Component* s) { ProfileItemClick(s); });
  RegisterEvent("CB_UseIPClick", [this](Component* s) { CB_UseIPClick(s); });
  RegisterEvent("CB_UseDNSClick", [this](Component* s) { CB_UseDNSClick(s); });
  RegisterEvent("CB_UseProxyClick", [this](Component* s) { CB_UseProxyClick(s); });
  RegisterEvent("CB_KillBrowsersClick", [this](Component* s) { CB_KillBrowsersClick(s); });
  RegisterEvent("LE_NewProfileChange", [this](Component* s) { LE_NewProfileChange(s); });
  RegisterEvent("LE_NICChange", [this](Component* s) { LE_NICChange(s); });
  RegisterEvent("LE_PortChange", [this](Component* s) { LE_PortChange(s); });
  RegisterEvent("Button_SaveClick", [this](Component* s) { Button_SaveClick(s); });
  RegisterEvent("JvSwitch1Click", [this](Component* s) { JvSwitch1Click(s); });
  RegisterEvent("Button_DeleteClick", [this](Component* s) { Button_DeleteClick(s); });
  RegisterEvent("TrayProfileClick", [this](Component* s) { TrayProfileClick(s); });
  RegisterEvent("Button_ApplyProfileClick", [this](Component* s) { Button_ApplyProfileClick(s); });
  RegisterEvent("Button_IPconfigClick", [this](Component* s) { Button_IPconfigClick(s); });
  RegisterEvent("Button_OpenCMDClick", [this](Component* s) { Button_OpenCMDClick(s); });
  RegisterEvent("GlossButton1Click", [this](Component* s) { GlossButton1Click(s); });
  RegisterEvent("GlossButton4Click", [this](Component* s) { GlossButton4Click(s); });
  RegisterEvent("ZaltCORPOnlineClick", [this](Component* s) { ZaltCORPOnlineClick(s); });
  RegisterEvent("XPBar_ContactItems0Click", [this](Component* s) { XPBar_ContactItems0Click(s); });
  RegisterEvent("XPBar_ContactItems1Click", [this](Component* s) { XPBar_ContactItems1Click(s); });
  LoadDescription("TFORM1");
  BindControls();
}

TForm1::~TForm1() = default;

void TForm1::BindControls() {
  Image1 = Find<platform::Image>("Image1");
  L_PCName = Find<platform::Label>("L_PCName");
  L_OS = Find<platform::Label>("L_OS");
  L_CPU = Find<platform::Label>("L_CPU");
  L_RAM = Find<platform::Label>("L_RAM");
  L_ProfileActivated = Find<platform::Label>("L_ProfileActivated");
  StatusBar1 = Find<platform::StatusBar>("StatusBar1");
  Panel_Left = Find<platform::Panel>("Panel_Left");
  Panel_Right = Find<platform::Panel>("Panel_Right");
  XPBar_NICs = Find<platform::SideBar>("XPBar_NICs");
  XPBar_Profiles = Find<platform::SideBar>("XPBar_Profiles");
  XPBar_Contact = Find<platform::SideBar>("XPBar_Contact");
  LE_NewProfile = Find<platform::LabeledEdit>("LE_NewProfile");
  LE_NIC = Find<platform::LabeledEdit>("LE_NIC");
  LE_ProfileID = Find<platform::LabeledEdit>("LE_ProfileID");
  LE_Port = Find<platform::LabeledEdit>("LE_Port");
  JvSwitch1 = Find<platform::Switch>("JvSwitch1");
  Button_ActDeact = Find<controls::TGlossButton>("Button_ActDeact");
  CB_UseIP = Find<platform::CheckBox>("CB_UseIP");
  CB_UseDNS = Find<platform::CheckBox>("CB_UseDNS");
  CB_UseProxy = Find<platform::CheckBox>("CB_UseProxy");
  CB_KillBrowsers = Find<platform::CheckBox>("CB_KillBrowsers");
  SGB_UseIP = Find<controls::TEtchedGroupBox>("SGB_UseIP");
  SGB_UseDNS = Find<controls::TEtchedGroupBox>("SGB_UseDNS");
  SGB_UseProxy = Find<controls::TEtchedGroupBox>("SGB_UseProxy");
  Label_UseIP_IP = Find<platform::Label>("Label_UseIP_IP");
  Label_UseIP_SM = Find<platform::Label>("Label_UseIP_SM");
  Label_UseIP_GW = Find<platform::Label>("Label_UseIP_GW");
  Label_UseDNS_1st = Find<platform::Label>("Label_UseDNS_1st");
  Label_UseDNS_2nd = Find<platform::Label>("Label_UseDNS_2nd");
  Label_IP = Find<platform::Label>("Label_IP");
  IPA_IP = Find<platform::IPAddressEdit>("IPA_IP");
  IPA_SM = Find<platform::IPAddressEdit>("IPA_SM");
  IPA_GW = Find<platform::IPAddressEdit>("IPA_GW");
  IPA_DNS1 = Find<platform::IPAddressEdit>("IPA_DNS1");
  IPA_DNS2 = Find<platform::IPAddressEdit>("IPA_DNS2");
  IPA_Proxy = Find<platform::IPAddressEdit>("IPA_Proxy");
  Button_IPconfig = Find<controls::TGlossButton>("Button_IPconfig");
  Button_OpenCMD = Find<controls::TGlossButton>("Button_OpenCMD");
  GlossButton1 = Find<controls::TGlossButton>("GlossButton1");
  GlossButton4 = Find<controls::TGlossButton>("GlossButton4");
  Button_Save = Find<controls::TGlossButton>("Button_Save");
  Button_Delete = Find<controls::TGlossButton>("Button_Delete");
  Button_ApplyProfile = Find<controls::TGlossButton>("Button_ApplyProfile");
  TrayIcon = Find<platform::TrayIcon>("TrayIcon");
  PM_TrayIcon = Find<platform::PopupMenu>("PM_TrayIcon");
  IL_Orvel = Find<platform::ImageList>("IL_Orvel");
  Hint = Find<platform::BalloonHint>("Hint");
  JvAnimTitle1 = Find<platform::AnimTitle>("JvAnimTitle1");
  JvComputerInfoEx1 = Find<platform::ComputerInfo>("JvComputerInfoEx1");
}

// ---- Start-up and the window -------------------------------------------

std::string TForm1::SettingsFileName() const {
  std::string path = platform::Application::Instance().ExeName();
  const size_t slash = path.find_last_of("\\/:");
  const size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path + ".ini";
}

void TForm1::FormCreate(Component*) {
  const std::string exe = platform::Application::Instance().ExeName();
  ProgramDir = exe.substr(0, exe.find_last_of('\\') + 1);
  FillInterfaceBar(ReadNetworkInterfaces());
  UseStaticIP = true;
  EnableStaticIPGroup(UseStaticIP);
  EnableProxyGroup(false);
  ProfileCount = 0;
  LoadProfiles();
  if (SelectedInterfaceName.empty()) {
    JvSwitch1->SetEnabled(false);
    Button_ActDeact->SetEnabled(false);
  }
  UpdateProfileCount();
  OSMajor = static_cast<int>(JvComputerInfoEx1->OSVersionMajor());
  OSMinor = static_cast<int>(JvComputerInfoEx1->OSVersionMinor());
  ShowOnBanner(L_PCName, "Computer Name: " + JvComputerInfoEx1->LocalComputerName());
  ShowOnBanner(L_OS, OSLabelText(JvComputerInfoEx1->OSProductName(), JvComputerInfoEx1->OSVersionCSDString(),
                                 OSMajor, OSMinor, static_cast<int>(JvComputerInfoEx1->OSVersionBuild())));
  ShowOnBanner(L_CPU, "CPU: " + JvComputerInfoEx1->CPUName());
  ShowOnBanner(L_RAM, RAMLabelText(JvComputerInfoEx1->TotalPhysicalMemory()));
}

std::string OSLabelText(const std::string& product, const std::string& servicePack, int major, int minor,
                        int build) {
  return "OS: " + product + " " + servicePack + " (" + std::to_string(major) + "." + std::to_string(minor) + "." +
         std::to_string(build) + ")";
}

std::string RAMLabelText(std::uint32_t bytes) {
  // Whole megabytes only: the remainders are dropped, never rounded up.
  return "Total RAM: " + std::to_string(bytes / 1024 / 1024) + " MB";
}

void TForm1::FormClose(Component*, platform::CloseAction&) { AdapterKeys.clear(); }

void TForm1::ExitClick(Component*) { Close(); }

void TForm1::UpdateProfileCount() {
  StatusBar1->SetPanelText(0, "Used / Max Profiles: " + std::to_string(XPBar_Profiles->ItemCount()) + " / " +
                                  std::to_string(MaxProfiles));
}

void TForm1::ShowNotice(const std::string& text) { Hint->ActivateHint(this, text, ProductName, BalloonTime); }

LRESULT TForm1::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = Form::WndProc(msg, wParam, lParam);
  // The window is dragged by its banner: its own surface acts as the title bar.
  if (msg == WM_NCHITTEST && result == HTCLIENT) result = HTCAPTION;
  return result;
}

// ---- Network interfaces --------------------------------------------------

std::vector<std::string> TForm1::ReadNetworkInterfaces() {
  platform::Registry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  std::vector<std::string> names;
  std::vector<std::string> keys;
  if (registry.OpenKey(AdaptersKey, false)) keys = registry.GetKeyNames();
  registry.CloseKey();
  AdapterKeys = keys;
  namedKeys_.clear();
  for (size_t i = 1; i < keys.size(); ++i) {
    if (registry.OpenKey(std::string(ConnectionsKey) + "\\" + keys[i] + "\\Connection", false)) {
      names.push_back(registry.ReadString("Name"));
      namedKeys_.push_back(i);
    }
    registry.CloseKey();
  }
  return names;
}

void TForm1::FillInterfaceBar(const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    platform::SideBarItem* item = XPBar_NICs->AddItem();
    item->SetCaption(names[i]);
    item->SetHint(names[i]);
    item->OnClick = [this](Component* s) { InterfaceItemClick(s); };
    itemKeys_.push_back(i < namedKeys_.size() ? namedKeys_[i] : 0);
  }
}

void TForm1::InterfaceItemClick(Component* sender) {
  auto* item = static_cast<platform::SideBarItem*>(sender);
  LE_NIC->SetText(item->Hint());
  SelectedInterfaceName = item->Hint();
  ShowInterfaceSettings(item->Index());
}

void TForm1::ShowInterfaceSettings(int position) {
  if (position < 0 || position >= static_cast<int>(itemKeys_.size()) || itemKeys_[position] >= AdapterKeys.size()) {
    return;
  }
  const std::string key = std::string(InterfacesKey) + "\\" + AdapterKeys[itemKeys_[position]];
  std::string address, gateway, mask;
  manager::ReadRegMultiString(HKEY_LOCAL_MACHINE, key + "\\IPAddress", address);
  manager::ReadRegMultiString(HKEY_LOCAL_MACHINE, key + "\\DefaultGateway", gateway);
  manager::ReadRegMultiString(HKEY_LOCAL_MACHINE, key + "\\SubnetMask", mask);
  std::string nameServers;
  platform::Registry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(key, false)) {
    nameServers = registry.ReadString("NameServer");
    registry.CloseKey();
  }
  IPA_IP->SetText(address);
  IPA_SM->SetText(mask);
  IPA_GW->SetText(gateway);
  const size_t comma = nameServers.find(',');
  IPA_DNS1->SetText(comma == std::string::npos ? nameServers : nameServers.substr(0, comma));
  IPA_DNS2->SetText(comma == std::string::npos ? std::string() : nameServers.substr(comma + 1));
}

// ---- The profile list -------------------------------------------------------

int TForm1::TrayEntryPosition(int number) { return number + TrayFixedItems - 1; }

void TForm1::AddProfileEntries(const std::string& caption, int number, bool active) {
  platform::SideBarItem* item = XPBar_Profiles->AddItem();
  item->SetCaption(caption);
  item->SetHint(caption);
  item->OnClick = [this](Component* s) { ProfileItemClick(s); };
  auto* entry = new platform::MenuItem(PM_TrayIcon);
  entry->SetCaption(caption);
  entry->SetHint(std::to_string(number));
  entry->OnClick = [this](Component* s) { TrayProfileClick(s); };
  entry->SetImageIndex(number + ProfileImageOffset);
  if (active) {
    entry->SetEnabled(false);
    ShowOnBanner(L_ProfileActivated, "Profile Activated: " + caption);
  }
  PM_TrayIcon->Add(entry);
}

void TForm1::LoadProfiles() {
  IniFile ini(SettingsFileName());
  const int count = ini.ReadInteger(kGeneralSection, "#_profiles", 0);
  LastAppliedProfile = ini.ReadInteger(kGeneralSection, "last_pai", 0);
  for (int n = 1; n <= count; ++n) {
    const std::string section = ProfileSection(n);
    const std::string name = ini.ReadString(section, "profile_name", "");
    const int applied = ini.ReadInteger(section, "profile_applied", 0);
    AddProfileEntries(name, n, applied == 1);
  }
  // A number written by hand that names no listed profile is no active
  // profile: activation would otherwise write a section beyond the count.
  if (LastAppliedProfile < 0 || LastAppliedProfile > XPBar_Profiles->ItemCount()) LastAppliedProfile = 0;
}

void TForm1::ProfileItemClick(Component* sender) {
  SelectedProfileIndex = static_cast<platform::SideBarItem*>(sender)->Index();
  ShowProfile(SelectedProfileIndex + 1);
}

void TForm1::ShowProfile(int number) {
  IniFile ini(SettingsFileName());
  const std::string section = ProfileSection(number);
  CurrentProfileName = ini.ReadString(section, "profile_name", "");
  std::string namePart;
  const ProfileSettings profile = ReadProfileSettings(ini, number, namePart);
  SelectedInterfaceName = profile.connection;
  LE_NewProfile->SetText(namePart);
  LoadedProfileName = namePart;
  LE_NIC->SetText(profile.connection);
  IPA_IP->SetText(profile.ip);
  IPA_SM->SetText(profile.sm);
  IPA_GW->SetText(profile.gw);
  IPA_DNS1->SetText(profile.dns1);
  IPA_DNS2->SetText(profile.dns2);
  IPA_Proxy->SetText(profile.proxyIp);
  LE_Port->SetText(profile.proxyPort);
  // "Use IP" first: ticking it ticks "Use DNS" too.
  CB_UseIP->SetChecked(profile.useIp != "dhcp");
  CB_UseDNS->SetChecked(profile.useDns != "dhcp");
  CB_UseProxy->SetChecked(profile.useProxy);
  CB_KillBrowsers->SetChecked(profile.killBrowsers);
  Button_ApplyProfile->SetEnabled(!ini.ReadBool(section, "profile_applied", false));
  ProfileLoaded = true;
  LE_ProfileID->SetText(ProfileIdText(number));
  Button_Save->SetEnabled(Button_ApplyProfile->Enabled());
  Button_Delete->SetEnabled(Button_ApplyProfile->Enabled());
}

// ---- The editor -------------------------------------------------------------

void TForm1::EnableStaticIPGroup(bool enable) {
  SGB_UseIP->SetEnabled(enable);
  IPA_IP->SetEnabled(enable);
  Label_UseIP_IP->SetEnabled(enable);
  IPA_SM->SetEnabled(enable);
  Label_UseIP_SM->SetEnabled(enable);
  IPA_GW->SetEnabled(enable);
  Label_UseIP_GW->SetEnabled(enable);
  if (enable) CB_UseDNS->SetChecked(true);
}

void TForm1::EnableStaticDNSGroup(bool enable) {
  SGB_UseDNS->SetEnabled(enable);
  IPA_DNS1->SetEnabled(enable);
  Label_UseDNS_1st->SetEnabled(enable);
  IPA_DNS2->SetEnabled(enable);
  Label_UseDNS_2nd->SetEnabled(enable);
}

void TForm1::EnableProxyGroup(bool enable) {
  SGB_UseProxy->SetEnabled(enable);
  IPA_Proxy->SetEnabled(enable);
  Label_IP->SetEnabled(enable);
  LE_Port->SetEnabled(enable);
  CB_KillBrowsers->SetEnabled(enable);
}

void TForm1::CB_UseIPClick(Component*) {
  UseStaticIP = CB_UseIP->Checked();
  EnableStaticIPGroup(UseStaticIP);
}

void TForm1::CB_UseDNSClick(Component*) {
  UseStaticDNS = CB_UseDNS->Checked();
  EnableStaticDNSGroup(UseStaticDNS);
}

void TForm1::CB_UseProxyClick(Component*) {
  UseProxy = CB_UseProxy->Checked();
  EnableProxyGroup(UseProxy);
}

void TForm1::CB_KillBrowsersClick(Component*) { KillBrowsers = CB_KillBrowsers->Checked(); }

void TForm1::LE_NewProfileChange(Component*) {
  if (LE_NewProfile->Text().empty()) {
    Button_Save->SetEnabled(false);
  } else if (JvSwitch1->Enabled()) {
    Button_Save->SetEnabled(true);
  }
}

void TForm1::LE_NICChange(Component*) {
  JvSwitch1->SetEnabled(true);
  Button_Save->SetEnabled(!LE_NewProfile->Text().empty());
}

void TForm1::LE_PortChange(Component*) {
  if (static_cast<int>(LE_Port->Text().size()) == PortMaxLength) ShowNotice("Max length = 5 !");
}

void TForm1::Button_SaveClick(Component*) {
  if (!JvSwitch1->Enabled()) {
    ShowNotice("You MUST select a NIC !");
    return;
  }
  if (!ProfileNameSplitsBack(LE_NewProfile->Text(), LE_NIC->Text())) {
    ShowNotice("Profile not saved: a name may not hold \"- \" nor end in \"-\" !");
    return;
  }
  ProfileCount = XPBar_Profiles->ItemCount();
  int n = 0;
  if (LE_NewProfile->Text() == LoadedProfileName) {
    CurrentProfileName = LE_NewProfile->Text();
    n = SelectedProfileIndex + 1;
  } else if (ProfileCount < MaxProfiles && Button_ApplyProfile->Enabled()) {
    CurrentProfileName = LE_NewProfile->Text();
    SelectedInterfaceName = LE_NIC->Text();
    ProfileCount = ProfileCount + 1;
    AddProfileEntries(CurrentProfileName + ProfileNameSeparator + SelectedInterfaceName, ProfileCount, false);
    n = ProfileCount;
  } else {
    ShowNotice("Max number of profiles = " + std::to_string(MaxProfiles) + " !");
    UpdateProfileCount();
    return;
  }
  // A section outside the list (a deleted profile's number, or past a count
  // written by hand) is never written.
  if (n > MaxProfiles || n < 1 || n > XPBar_Profiles->ItemCount()) {
    UpdateProfileCount();
    return;
  }
  {
    IniFile ini(SettingsFileName());
    const std::string section = ProfileSection(n);
    ini.WriteInteger(kGeneralSection, "#_profiles", ProfileCount);
    ini.WriteString(section, "profile_name", CurrentProfileName + ProfileNameSeparator + LE_NIC->Text());
    ini.WriteString(section, "IP", IPA_IP->Text());
    ini.WriteString(section, "SM", IPA_SM->Text());
    ini.WriteString(section, "GW", IPA_GW->Text());
    ini.WriteString(section, "DNS1", IPA_DNS1->Text());
    ini.WriteString(section, "DNS2", IPA_DNS2->Text());
    ini.WriteString(section, "proxy_IP", IPA_Proxy->Text());
    ini.WriteString(section, "proxy_port", LE_Port->Text());
    ini.WriteString(section, "use_ip", UseStaticIP ? "user" : "dhcp");
    ini.WriteString(section, "use_dns", UseStaticDNS ? "user" : "dhcp");
    ini.WriteBool(section, "use_proxy", UseProxy);
    ini.WriteBool(section, "kill_browsers", KillBrowsers);
    ini.WriteInteger(section, "profile_applied", 0);
  }
  if (ProfileLoaded) ShowNotice("Profile was saved !");
  UpdateProfileCount();
}

void TForm1::JvSwitch1Click(Component*) {
  if (SelectedInterfaceName.empty()) {
    JvSwitch1->SetEnabled(false);
    ShowNotice("");
  } else if (JvSwitch1->StateOn()) {
    ShowNotice(SelectedInterfaceName + " is activated !");
    Button_ActDeact->SetColorScheme(controls::csGrass);
  } else {
    ShowNotice(SelectedInterfaceName + " is deactivated !");
    Button_ActDeact->SetColorScheme(controls::csRose);
  }
  Button_ActDeact->SetEnabled(true);
}

void TForm1::Button_DeleteClick(Component*) {
  const int d = SelectedProfileIndex + 1;
  const DeletionResult result = DeleteProfileInFile(SettingsFileName(), d, LastAppliedProfile);
  if (!result.ok) {
    // Nothing is cut from a file that does not read as the program wrote it.
    platform::Application::Instance().ShowMessageBox(result.error, ProductName, MB_OK | MB_ICONWARNING);
    return;
  }
  LastAppliedProfile = result.lastApplied;
  const int position = TrayEntryPosition(d);
  if (position < PM_TrayIcon->Count()) PM_TrayIcon->Delete(position);
  for (int p = position; p < PM_TrayIcon->Count(); ++p) {
    const int number = p - TrayFixedItems + 1;
    platform::MenuItem* entry = PM_TrayIcon->Item(p);
    entry->SetHint(std::to_string(number));
    entry->SetImageIndex(number + ProfileImageOffset);
  }
  if (d - 1 >= 0 && d - 1 < XPBar_Profiles->ItemCount()) XPBar_Profiles->DeleteItem(d - 1);
  Button_Delete->SetEnabled(false);
  // The editor still shows the deleted profile: from here on, Save adds a
  // new profile and "Apply Profile" has no profile until one is picked.
  LoadedProfileName.clear();
  CurrentProfileName.clear();
  SelectedProfileIndex = -1;
  Button_ApplyProfile->SetEnabled(true);
  UpdateProfileCount();
}

// ---- Activation ---------------------------------------------------------------

void TForm1::TrayProfileClick(Component* sender) {
  auto* entry = static_cast<platform::MenuItem*>(sender);
  ActivateProfile(entry->Caption(), std::atoi(entry->Hint().c_str()));
}

void TForm1::Button_ApplyProfileClick(Component*) { ActivateProfile(CurrentProfileName, SelectedProfileIndex + 1); }

void TForm1::ActivateProfile(const std::string& name, int number) {
  if (number < 1 || number > XPBar_Profiles->ItemCount()) {
    ShowNotice("Pick a profile in the Profiles list first !");
    return;
  }
  {
    // Nothing is started for a profile whose values would not make a sound
    // batch file.
    IniFile ini(SettingsFileName());
    std::string namePart;
    const BatchResult check = ComposeNetshBatch(ReadProfileSettings(ini, number, namePart), OSMajor, OSMinor);
    if (!check.ok) {
      ShowNotice("Profile not applied: " + check.badField + " is not valid !");
      return;
    }
  }
  platform::Shell().WinExec(std::string("cmd /t:0a /k title ") + ProductName + " | ping " + PingTargetAddress + " -t",
                            SW_SHOWNORMAL);
  ActivateFlag = true;
  std::string proxyNotice;
  if (!ApplyProfileSettings(number, proxyNotice)) return;
  if (LastAppliedProfile != 0 && TrayEntryPosition(LastAppliedProfile) < PM_TrayIcon->Count()) {
    PM_TrayIcon->Item(TrayEntryPosition(LastAppliedProfile))->SetEnabled(true);
  }
  if (TrayEntryPosition(number) < PM_TrayIcon->Count()) PM_TrayIcon->Item(TrayEntryPosition(number))->SetEnabled(false);
  LastAppliedProfile = number;
  Button_ApplyProfile->SetEnabled(false);
  SetCaption(name + " is activated !");
  ShowOnBanner(L_ProfileActivated, "Profile Activated: " + name);
  // One notice: a second one would replace this at once.
  ShowNotice(proxyNotice.empty() ? Caption() : Caption() + "\r\n" + proxyNotice);
}

ProfileSettings TForm1::ReadProfileSettings(const IniFile& ini, int number, std::string& namePart) const {
  const std::string section = ProfileSection(number);
  ProfileSettings settings;
  SplitProfileName(ini.ReadString(section, "profile_name", ""), namePart, settings.connection);
  settings.ip = ini.ReadString(section, "IP", "");
  settings.sm = ini.ReadString(section, "SM", "");
  settings.gw = ini.ReadString(section, "GW", "");
  settings.dns1 = ini.ReadString(section, "DNS1", "");
  settings.dns2 = ini.ReadString(section, "DNS2", "");
  settings.proxyIp = ini.ReadString(section, "proxy_IP", "");
  settings.proxyPort = ini.ReadString(section, "proxy_port", "");
  settings.useIp = ini.ReadString(section, "use_ip", "");
  settings.useDns = ini.ReadString(section, "use_dns", "");
  settings.useProxy = ini.ReadBool(section, "use_proxy", false);
  settings.killBrowsers = ini.ReadBool(section, "kill_browsers", false);
  return settings;
}

bool TForm1::ApplyProfileSettings(int number, std::string& proxyNotice) {
  IniFile ini(SettingsFileName());
  const std::string section = ProfileSection(number);
  std::string namePart;
  const ProfileSettings settings = ReadProfileSettings(ini, number, namePart);
  // Checked before anything is marked or written.
  const BatchResult batch = ComposeNetshBatch(settings, OSMajor, OSMinor);
  if (!batch.ok) {
    ShowNotice("Profile not applied: " + batch.badField + " is not valid !");
    return false;
  }
  LE_NewProfile->SetText(namePart);
  LE_NIC->SetText(settings.connection);
  ini.WriteInteger(kGeneralSection, "last_pai", number);
  if (LastAppliedProfile != 0) ini.WriteBool(ProfileSection(LastAppliedProfile), "profile_applied", false);
  ini.WriteBool(section, "profile_applied", ActivateFlag);

  if (settings.useProxy && settings.killBrowsers) {
    // The proxy goes into the registry and into Firefox's preferences as
    // "address:port"; values that are no address and port close no browser
    // and are written nowhere.
    if (!IsDottedIPv4(settings.proxyIp)) {
      proxyNotice = "Proxy not set: proxy_IP is not valid !";
    } else if (!CheckFirefoxProxy(settings.proxyIp, settings.proxyPort).ok) {
      proxyNotice = "Proxy not set: proxy_port is not valid !";
    } else {
      bool ieRunning = false;
      bool firefoxRunning = false;
      if (FindProcess("iexplore.exe") != -1) {
        ieRunning = true;
        KillProcess("iexplore.exe", FindProcess("iexplore.exe"));
      }
      if (FindProcess("firefox.exe") != -1) {
        firefoxRunning = true;
        KillProcess("firefox.exe", FindProcess("firefox.exe"));
      }
      SetIEProxyServer(settings.proxyIp + ":" + settings.proxyPort);
      SetIEProxyEnable(1);
      SetFirefoxProxy(settings.proxyIp, settings.proxyPort, 1);
      if (ieRunning) platform::Shell().Execute(Handle(), "open", "iexplore.exe", "", "", SW_SHOWNORMAL);
      if (firefoxRunning) OpenInBrowser(MakerWebAddress);
    }
  }
  platform::StringList lines;
  for (const std::string& line : batch.lines) lines.Add(line);
  lines.SaveToFile("execute.bat");
  const LauncherStart launcher = ChooseLauncher();
  platform::Shell().Execute(Handle(), "open", launcher.file, "", launcher.directory, launcher.show);
  return true;
}

// ---- Proxy and browsers -------------------------------------------------------

void TForm1::OpenInBrowser(const std::string& address) {
  platform::Shell().Execute(Handle(), "open", address, "", "", SW_SHOWNORMAL);
}

void TForm1::SetIEProxyServer(const std::string& server) {
  platform::Registry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (registry.OpenKey(InternetSettingsKey, false)) registry.WriteString("ProxyServer", server);
  registry.CloseKey();
}

void TForm1::SetIEProxyEnable(int enable) {
  platform::Registry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (registry.OpenKey(InternetSettingsKey, false)) registry.WriteInteger("ProxyEnable", enable);
  registry.CloseKey();
}

std::string TForm1::GetUserProfileDir() {
  return orvel::GetUserProfileDir(platform::Shell().GetEnvironment("TEMP"));
}

std::string TForm1::GetFirefoxPrefsPath() {
  if (!platform::FileExists(kFirefoxExePath)) return std::string();
  const std::string user = GetUserProfileDir();
  return FirefoxPrefsPath(user, IniFile(FirefoxProfilesIniPath(user)).ReadString("Profile0", "Path", ""));
}

void TForm1::SetFirefoxProxy(const std::string& address, const std::string& port, int type) {
  const std::string path = GetFirefoxPrefsPath();
  if (!path.empty() && platform::FileExists(path)) SetFirefoxProxyInFile(path, address, port, type);
}

int TForm1::FindProcess(const std::string& name) { return orvel::FindProcess(name); }

void TForm1::KillProcess(const std::string& name, int id) { orvel::KillProcess(name, id); }

// ---- Shell shortcuts ------------------------------------------------------------

void TForm1::Button_IPconfigClick(Component*) {
  const std::string output = ProgramDir + "ipconfig.txt";
  // cmd would expand a %...% of the folder's name on its command line, so
  // the file is its standard output instead of a redirection.
  platform::Shell().WinExecWithOutput("cmd /c ipconfig /all", output, SW_HIDE);
  platform::Shell().Sleep(IpconfigDelay);
  platform::Shell().WinExec("notepad \"" + output + "\"", SW_SHOWNORMAL);
}

void TForm1::Button_OpenCMDClick(Component*) {
  platform::Shell().WinExec(std::string("cmd /t:0a /k title ") + ProductName, SW_SHOWNORMAL);
}

void TForm1::GlossButton1Click(Component*) {
  platform::Shell().WinExec("rundll32.exe shell32.dll,Control_RunDLL ncpa.cpl", SW_SHOWNORMAL);
}

void TForm1::GlossButton4Click(Component*) {
  platform::Shell().WinExec("notepad \"" + ProgramDir + "orvel.ini\"", SW_SHOWNORMAL);
}

void TForm1::ZaltCORPOnlineClick(Component*) { OpenInBrowser(MakerWebAddress); }

void TForm1::XPBar_ContactItems0Click(Component*) { OpenInBrowser(MakerContactAddress); }

void TForm1::XPBar_ContactItems1Click(Component*) { OpenInBrowser(MakerWebAddress); }

}  // namespace orvel

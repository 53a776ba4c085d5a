/*
 * Runs the main window: it binds the stored description's handlers and components by name, lists
 * network interfaces, and lists the profiles that a ProfileStore loaded from the settings file
 * next to the executable. The profile side bar, the tray menu and the store share one numbering:
 * bar item i is profile i + 1, and profile n's tray entry sits at n + TrayFixedItems - 1 with n in
 * its hint. The editor fields are turned into a StoredProfile for saving, and saving, deleting and
 * activating all go through the store. The window's lists change only after the store reports
 * success. SelectedProfileIndex, LoadedProfileName and nicExact_ carry the selection from the list
 * clicks to the Save, Delete and Apply handlers.
 */
#include "manager/Unit1.h"

#include <algorithm>

#include "controls/EtchedGroupBox.h"
#include "controls/GlossButton.h"
#include "controls/StyledControls.h"
#include "manager/Activation.h"
#include "manager/BrowserProcesses.h"
#include "manager/FirefoxProxy.h"
#include "manager/ProfileDeletion.h"
#include "manager/ProfileText.h"
#include "platform/AnimTitle.h"
#include "platform/Application.h"
#include "platform/BalloonHint.h"
#include "platform/CheckBox.h"
#include "platform/ComputerInfo.h"
#include "platform/IPAddressEdit.h"
#include "platform/Image.h"
#include "platform/ImageList.h"
#include "platform/Label.h"
#include "platform/LabeledEdit.h"
#include "platform/Panel.h"
#include "platform/PopupMenu.h"
#include "platform/ShellComponents.h"
#include "platform/ShellServices.h"
#include "platform/SideBar.h"
#include "platform/StandardClasses.h"
#include "platform/StatusBar.h"
#include "platform/Switch.h"
#include "platform/TrayIcon.h"

namespace orvel {

using platform::Component;

const char* const ProductName = "Zalt Addrova";
const char* const MakerWebAddress = "http://www.zaltcorp.example/";
const char* const MakerContactAddress = "mailto:contact@zaltcorp.example";

TForm1* Form1 = nullptr;

namespace {

// True when the first or last character is a space or a tab. An empty text is false, so an empty
// name never counts as having an outer blank.
bool HasOuterBlank(const std::string& text) {
  return !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t');
}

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

// store_ is built from the settings path before the body runs. Bind comes before LoadDescription,
// so the handler and component names in the description already have targets when it is loaded.
TForm1::TForm1() : store_(SettingsFileName()) {
  Bind();
  LoadDescription("TFORM1");
}

TForm1::~TForm1() = default;

// Every handler and component of the stored description, by the names it
// gives them; the items made at run time take their handlers by name too.
void TForm1::Bind() {
  // FormClose is registered on its own because it takes a CloseAction, unlike the plain click
  // handlers bound below.
  RegisterCloseEvent("FormClose", [this](Component* s, platform::CloseAction& a) { FormClose(s, a); });
  BindEvent("FormCreate", &TForm1::FormCreate);
  BindEvent("ExitClick", &TForm1::ExitClick);
  BindEvent("InterfaceItemClick", &TForm1::InterfaceItemClick);
  BindEvent("ProfileItemClick", &TForm1::ProfileItemClick);
  BindEvent("CB_UseIPClick", &TForm1::CB_UseIPClick);
  BindEvent("CB_UseDNSClick", &TForm1::CB_UseDNSClick);
  BindEvent("CB_UseProxyClick", &TForm1::CB_UseProxyClick);
  BindEvent("CB_KillBrowsersClick", &TForm1::CB_KillBrowsersClick);
  BindEvent("LE_NewProfileChange", &TForm1::LE_NewProfileChange);
  BindEvent("LE_NICChange", &TForm1::LE_NICChange);
  BindEvent("LE_PortChange", &TForm1::LE_PortChange);
  BindEvent("Button_SaveClick", &TForm1::Button_SaveClick);
  BindEvent("JvSwitch1Click", &TForm1::JvSwitch1Click);
  BindEvent("Button_DeleteClick", &TForm1::Button_DeleteClick);
  BindEvent("TrayProfileClick", &TForm1::TrayProfileClick);
  BindEvent("Button_ApplyProfileClick", &TForm1::Button_ApplyProfileClick);
  BindEvent("Button_IPconfigClick", &TForm1::Button_IPconfigClick);
  BindEvent("Button_OpenCMDClick", &TForm1::Button_OpenCMDClick);
  BindEvent("GlossButton1Click", &TForm1::GlossButton1Click);
  BindEvent("GlossButton4Click", &TForm1::GlossButton4Click);
  BindEvent("ZaltCORPOnlineClick", &TForm1::ZaltCORPOnlineClick);
  BindEvent("XPBar_ContactItems0Click", &TForm1::XPBar_ContactItems0Click);
  BindEvent("XPBar_ContactItems1Click", &TForm1::XPBar_ContactItems1Click);
  BindComponent("Image1", Image1);
  BindComponent("L_PCName", L_PCName);
  BindComponent("L_OS", L_OS);
  BindComponent("L_CPU", L_CPU);
  BindComponent("L_RAM", L_RAM);
  BindComponent("L_ProfileActivated", L_ProfileActivated);
  BindComponent("StatusBar1", StatusBar1);
  BindComponent("Panel_Left", Panel_Left);
  BindComponent("Panel_Right", Panel_Right);
  BindComponent("XPBar_NICs", XPBar_NICs);
  BindComponent("XPBar_Profiles", XPBar_Profiles);
  BindComponent("XPBar_Contact", XPBar_Contact);
  BindComponent("LE_NewProfile", LE_NewProfile);
  BindComponent("LE_NIC", LE_NIC);
  BindComponent("LE_ProfileID", LE_ProfileID);
  BindComponent("LE_Port", LE_Port);
  BindComponent("JvSwitch1", JvSwitch1);
  BindComponent("Button_ActDeact", Button_ActDeact);
  BindComponent("CB_UseIP", CB_UseIP);
  BindComponent("CB_UseDNS", CB_UseDNS);
  BindComponent("CB_UseProxy", CB_UseProxy);
  BindComponent("CB_KillBrowsers", CB_KillBrowsers);
  BindComponent("SGB_UseIP", SGB_UseIP);
  BindComponent("SGB_UseDNS", SGB_UseDNS);
  BindComponent("SGB_UseProxy", SGB_UseProxy);
  BindComponent("Label_UseIP_IP", Label_UseIP_IP);
  BindComponent("Label_UseIP_SM", Label_UseIP_SM);
  BindComponent("Label_UseIP_GW", Label_UseIP_GW);
  BindComponent("Label_UseDNS_1st", Label_UseDNS_1st);
  BindComponent("Label_UseDNS_2nd", Label_UseDNS_2nd);
  BindComponent("Label_IP", Label_IP);
  BindComponent("IPA_IP", IPA_IP);
  BindComponent("IPA_SM", IPA_SM);
  BindComponent("IPA_GW", IPA_GW);
  BindComponent("IPA_DNS1", IPA_DNS1);
  BindComponent("IPA_DNS2", IPA_DNS2);
  BindComponent("IPA_Proxy", IPA_Proxy);
  BindComponent("Button_IPconfig", Button_IPconfig);
  BindComponent("Button_OpenCMD", Button_OpenCMD);
  BindComponent("GlossButton1", GlossButton1);
  BindComponent("GlossButton4", GlossButton4);
  BindComponent("Button_Save", Button_Save);
  BindComponent("Button_Delete", Button_Delete);
  BindComponent("Button_ApplyProfile", Button_ApplyProfile);
  BindComponent("TrayIcon", TrayIcon);
  BindComponent("PM_TrayIcon", PM_TrayIcon);
  BindComponent("IL_Orvel", IL_Orvel);
  BindComponent("Hint", Hint);
  BindComponent("JvAnimTitle1", JvAnimTitle1);
  BindComponent("JvComputerInfoEx1", JvComputerInfoEx1);
}

// ---- Start-up and the window -------------------------------------------

std::string TForm1::SettingsFileName() const {
  // The extension is cut only when the last dot comes after the last path separator.
  // "C:\App\orvel.exe" gives "C:\App\orvel.ini", while "C:\v1.2\orvel" keeps its dot and gives
  // "C:\v1.2\orvel.ini".
  std::string path = platform::Application::Instance().ExeName();
  const size_t slash = path.find_last_of("\\/:");
  const size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path + ".ini";
}

void TForm1::FormCreate(Component*) {
  const std::string exe = platform::Application::Instance().ExeName();
  // The folder is kept up to and including its last backslash. With no backslash, find_last_of
  // gives npos, npos + 1 wraps to 0, and ProgramDir is empty.
  ProgramDir = exe.substr(0, exe.find_last_of('\\') + 1);
  // ReadNetworkInterfaces runs first as the argument. It fills namedKeys_ and namedExact_, and
  // FillInterfaceBar then reads them item by item.
  FillInterfaceBar(ReadNetworkInterfaces());
  UseStaticIP = true;
  // Enabling the static IP group also ticks "Use DNS", so a fresh editor starts with both IP and
  // DNS set to static and the proxy off.
  EnableStaticIPGroup(UseStaticIP);
  EnableProxyGroup(false);
  ProfileCount = 0;
  LoadProfiles();
  // Nothing at this point sets an interface name, so the switch and its button start disabled.
  // LE_NICChange and JvSwitch1Click change that later.
  if (SelectedInterfaceName.empty()) {
    JvSwitch1->SetEnabled(false);
    Button_ActDeact->SetEnabled(false);
  }
  UpdateProfileCount();
  OSMajor = static_cast<int>(JvComputerInfoEx1->OSVersionMajor());
  OSMinor = static_cast<int>(JvComputerInfoEx1->OSVersionMinor());
  ShowOnBanner(L_PCName, "Computer Name: " + JvComputerInfoEx1->LocalComputerName());
  // The computer name keeps to its text, right-aligned where it was; the
  // activated profile has the rest of the banner's top row before its "...".
  const int nameWidth = std::min(static_cast<int>(L_PCName->TextSize().cx), L_PCName->Width());
  // Example: with L_PCName at Left 300 and Width 200, and a text 120 wide, nameWidth is 120 and
  // nameLeft is 380. L_ProfileActivated then ends BannerGap before 380.
  const int nameLeft = L_PCName->Left() + L_PCName->Width() - nameWidth;
  L_PCName->SetBounds(nameLeft, L_PCName->Top(), nameWidth, L_PCName->Height());
  L_ProfileActivated->SetWidth(nameLeft - BannerGap - L_ProfileActivated->Left());
  ShowOnBanner(L_OS, OSLabelText(JvComputerInfoEx1->OSProductName(), JvComputerInfoEx1->OSVersionCSDString(),
                                 OSMajor, OSMinor, static_cast<int>(JvComputerInfoEx1->OSVersionBuild())));
  ShowOnBanner(L_CPU, "CPU: " + JvComputerInfoEx1->CPUName());
  ShowOnBanner(L_RAM, RAMLabelText(JvComputerInfoEx1->TotalPhysicalMemory()));
}

std::string OSLabelText(const std::string& product, const std::string& servicePack, int major, int minor,
                        int build) {
  // Builds the text as "OS: ", the product, a blank, the service pack, then the version in
  // parentheses, such as "(6.1.7601)". An empty service pack leaves two blanks before the
  // parenthesis.
  return "OS: " + product + " " + servicePack + " (" + std::to_string(major) + "." + std::to_string(minor) + "." +
         std::to_string(build) + ")";
}

// Example: 536,870,912 bytes gives "Total RAM: 512 MB". Because the value is 32-bit, the most it
// can show is 4095 MB.
std::string RAMLabelText(std::uint32_t bytes) {
  // Whole megabytes only: the remainders are dropped, never rounded up.
  return "Total RAM: " + std::to_string(bytes / 1024 / 1024) + " MB";
}

// Drops the adapter keys that ShowInterfaceSettings looks up, once the window closes.
void TForm1::FormClose(Component*, platform::CloseAction&) { AdapterKeys.clear(); }

void TForm1::ExitClick(Component*) { Close(); }

void TForm1::UpdateProfileCount() {
  // The used count is taken from the profile side bar, not from ProfileCount, so it matches what
  // the window lists.
  StatusBar1->SetPanelText(0, "Used / Max Profiles: " + std::to_string(XPBar_Profiles->ItemCount()) + " / " +
                                  std::to_string(MaxProfiles));
}

void TForm1::ShowNotice(const std::string& text) { Hint->ActivateHint(this, text, ProductName, BalloonTime); }

LRESULT TForm1::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Default processing runs first. Only hits that land in the client area are turned into caption
  // hits, so borders and buttons behave as usual.
  LRESULT result = Form::WndProc(msg, wParam, lParam);
  // The window is dragged by its banner: its own surface acts as the title bar.
  if (msg == WM_NCHITTEST && result == HTCLIENT) result = HTCAPTION;
  return result;
}

// ---- Network interfaces --------------------------------------------------

std::vector<std::string> TForm1::ReadNetworkInterfaces() {
  // AdapterKeys keeps the full key list. namedKeys_ and namedExact_ are rebuilt in step with the
  // returned names, so entry i of each belongs to name i.
  const NetworkInterfaceList list = ReadNetworkInterfaceList();
  AdapterKeys = list.adapterKeys;
  std::vector<std::string> names;
  namedKeys_.clear();
  namedExact_.clear();
  for (const NetworkInterfaceList::Interface& entry : list.interfaces) {
    names.push_back(entry.name);
    namedKeys_.push_back(entry.key);
    namedExact_.push_back(entry.exact);
  }
  return names;
}

void TForm1::FillInterfaceBar(const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    platform::SideBarItem* item = XPBar_NICs->AddItem();
    item->SetCaption(names[i]);
    item->SetHint(names[i]);
    item->OnClick = FindEventHandler("InterfaceItemClick");
    // itemKeys_ and itemExact_ grow with the bar's items, so item index i finds its data at i. A
    // name with no key gets key 0 and counts as exact.
    itemKeys_.push_back(i < namedKeys_.size() ? namedKeys_[i] : 0);
    itemExact_.push_back(i < namedExact_.size() ? namedExact_[i] : true);
  }
}

void TForm1::InterfaceItemClick(Component* sender) {
  auto* item = static_cast<platform::SideBarItem*>(sender);
  LE_NIC->SetText(item->Hint());
  const int index = item->Index();
  // An index outside itemExact_ counts as exact. Button_SaveClick refuses a save only when
  // nicExact_ is false.
  nicExact_ = index < 0 || index >= static_cast<int>(itemExact_.size()) || itemExact_[index];
  SelectedInterfaceName = item->Hint();
  ShowInterfaceSettings(index);
}

void TForm1::ShowInterfaceSettings(int position) {
  // Both the item's position and the adapter index stored for it must be in range. Otherwise the
  // address fields keep what they show.
  if (position < 0 || position >= static_cast<int>(itemKeys_.size()) || itemKeys_[position] >= AdapterKeys.size()) {
    return;
  }
  const InterfaceSettings settings = ReadInterfaceSettings(AdapterKeys[itemKeys_[position]]);
  IPA_IP->SetText(settings.address);
  IPA_SM->SetText(settings.mask);
  IPA_GW->SetText(settings.gateway);
  IPA_DNS1->SetText(settings.dns1);
  IPA_DNS2->SetText(settings.dns2);
}

// ---- The profile list -------------------------------------------------------

int TForm1::TrayEntryPosition(int number) { return number + TrayFixedItems - 1; }

// Adds profile number's side-bar item and its tray entry. The entry's hint holds the number that
// TrayProfileClick parses, and its image is number + ProfileImageOffset. Calls must come in number
// order, so that bar index and tray position match the number.
void TForm1::AddProfileEntries(const std::string& caption, int number, bool active) {
  platform::SideBarItem* item = XPBar_Profiles->AddItem();
  item->SetCaption(caption);
  item->SetHint(caption);
  item->OnClick = FindEventHandler("ProfileItemClick");
  auto* entry = new platform::MenuItem(PM_TrayIcon);
  entry->SetCaption(caption);
  entry->SetHint(std::to_string(number));
  entry->OnClick = FindEventHandler("TrayProfileClick");
  entry->SetImageIndex(number + ProfileImageOffset);
  if (active) {
    // The active profile's tray entry cannot be clicked, and the banner names it.
    entry->SetEnabled(false);
    ShowOnBanner(L_ProfileActivated, "Profile Activated: " + caption);
  }
  PM_TrayIcon->Add(entry);
}

void TForm1::LoadProfiles() {
  // Load lists profiles 1, 2 and so on in order, so the loop's i + 1 is each entry's profile
  // number.
  const ProfileListing listing = store_.Load();
  LastAppliedProfile = listing.lastApplied;
  for (size_t i = 0; i < listing.profiles.size(); ++i) {
    AddProfileEntries(listing.profiles[i].name, static_cast<int>(i) + 1, listing.profiles[i].active);
  }
  // A number written by hand that names no listed profile is no active
  // profile: activation would otherwise write a section beyond the count.
  if (LastAppliedProfile < 0 || LastAppliedProfile > XPBar_Profiles->ItemCount()) LastAppliedProfile = 0;
  // The listing is shown first, whatever could be read, and then the message says what is wrong.
  // From then on the store refuses writes.
  if (!store_.Problem().empty()) ShowSettingsRefusal(store_.ProblemMessage());
}

void TForm1::ProfileItemClick(Component* sender) {
  SelectedProfileIndex = static_cast<platform::SideBarItem*>(sender)->Index();
  // Bar index 0 is profile 1.
  ShowProfile(SelectedProfileIndex + 1);
}

void TForm1::ShowProfile(int number) {
  // Missing keys read as their defaults, so a thin section still fills every field.
  const StoredProfile stored = store_.Read(number);
  CurrentProfileName = stored.name;
  std::string namePart;
  const ProfileSettings profile = stored.Settings(namePart);
  SelectedInterfaceName = profile.connection;
  LE_NewProfile->SetText(namePart);
  // Button_SaveClick compares the edited name with this value to choose between overwriting this
  // profile and adding a new one.
  LoadedProfileName = namePart;
  LE_NIC->SetText(profile.connection);
  nicExact_ = stored.connectionExact;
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
  // The active profile, whose profile_applied is not 0, cannot be applied again. Through the two
  // lines below, it cannot be saved or deleted either.
  Button_ApplyProfile->SetEnabled(stored.applied == 0);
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
  // Disabling leaves "Use DNS" as it was; only enabling forces it on.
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
  // EditorProfile reads UseStaticIP and the other flags set by these handlers, not the checkboxes
  // themselves.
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
  // Save is enabled only with a name and an enabled switch, that is, once an interface has been
  // picked.
  if (LE_NewProfile->Text().empty()) {
    Button_Save->SetEnabled(false);
  } else if (JvSwitch1->Enabled()) {
    Button_Save->SetEnabled(true);
  }
}

void TForm1::LE_NICChange(Component*) {
  // Editing the connection enables the switch, so typing a connection by hand counts as picking an
  // interface.
  JvSwitch1->SetEnabled(true);
  Button_Save->SetEnabled(!LE_NewProfile->Text().empty());
}

void TForm1::LE_PortChange(Component*) {
  // The notice comes when the port text reaches PortMaxLength.
  if (static_cast<int>(LE_Port->Text().size()) == PortMaxLength) ShowNotice("Max length = 5 !");
}

// profile_name is the name, " - " and the connection, as SplitProfileName parts it back. applied
// stays 0, so a saved profile is never marked active by the save.
StoredProfile TForm1::EditorProfile(const std::string& name) const {
  StoredProfile profile;
  profile.name = name + ProfileNameSeparator + LE_NIC->Text();
  profile.ip = IPA_IP->Text();
  profile.sm = IPA_SM->Text();
  profile.gw = IPA_GW->Text();
  profile.dns1 = IPA_DNS1->Text();
  profile.dns2 = IPA_DNS2->Text();
  profile.proxyIp = IPA_Proxy->Text();
  profile.proxyPort = LE_Port->Text();
  profile.useIp = UseStaticIP ? "user" : "dhcp";
  profile.useDns = UseStaticDNS ? "user" : "dhcp";
  profile.useProxy = UseProxy;
  profile.killBrowsers = KillBrowsers;
  return profile;
}

void TForm1::ShowSettingsRefusal(const std::string& text) {
  platform::Application::Instance().ShowMessageBox(text, ProductName, MB_OK | MB_ICONWARNING);
}

// The checks below each return before the store is called, so a refused save leaves the file and
// the lists unchanged.
void TForm1::Button_SaveClick(Component*) {
  if (!JvSwitch1->Enabled()) {
    ShowNotice("You MUST select a NIC !");
    return;
  }
  // Example: the name "A- B" with connection "LAN" would split into "A" and "B - LAN", so it is
  // refused.
  if (!ProfileNameSplitsBack(LE_NewProfile->Text(), LE_NIC->Text())) {
    ShowNotice("Profile not saved: a name may not hold \"- \" nor end in \"-\" !");
    return;
  }
  // The settings file drops blanks around a value: read back, the name
  // would be another one.
  if (HasOuterBlank(LE_NewProfile->Text()) || HasOuterBlank(LE_NIC->Text())) {
    ShowNotice("Profile not saved: a name may not begin or end with a blank !");
    return;
  }
  // The count comes from the side bar, which lists only profiles that were loaded or saved.
  ProfileCount = XPBar_Profiles->ItemCount();
  const std::string name = LE_NewProfile->Text();
  // Only the exact name shown when the profile was loaded overwrites it. A changed name is saved
  // as a new profile.
  const bool overwrite = name == LoadedProfileName;
  // A connection name with a character that the ANSI code page lacks shows
  // "?" in its place: saved, it would name no interface. A profile whose
  // profile_name stays as it is keeps its line as the file holds it.
  if (!nicExact_ && !(overwrite && store_.Read(SelectedProfileIndex + 1).name ==
                                       name + ProfileNameSeparator + LE_NIC->Text())) {
    ShowNotice("Profile not saved: the connection name has characters that Orvel cannot keep !");
    return;
  }
  // A new profile needs room below MaxProfiles and an enabled Apply button. Otherwise the limit
  // notice shows.
  if (!overwrite && !(ProfileCount < MaxProfiles && Button_ApplyProfile->Enabled())) {
    ShowNotice("Max number of profiles = " + std::to_string(MaxProfiles) + " !");
    UpdateProfileCount();
    return;
  }
  // Example: with 3 profiles, a new one gives count 4 and n 4. Overwriting profile 2 gives count 3
  // and n 2.
  const int count = overwrite ? ProfileCount : ProfileCount + 1;
  const int n = overwrite ? SelectedProfileIndex + 1 : count;
  if (n > MaxProfiles) {
    UpdateProfileCount();
    return;
  }
  // The store checks everything before it writes: a save lands whole or
  // changes nothing, the window's lists included.
  const std::string refusal = store_.Save(n, count, EditorProfile(name), !overwrite);
  if (!refusal.empty()) {
    ShowSettingsRefusal(refusal);
    UpdateProfileCount();
    return;
  }
  CurrentProfileName = name;
  // Only a new profile gets entries. Its number n is the new last one, which keeps bar index and
  // number aligned.
  if (!overwrite) {
    SelectedInterfaceName = LE_NIC->Text();
    AddProfileEntries(CurrentProfileName + ProfileNameSeparator + SelectedInterfaceName, n, false);
    ProfileCount = count;
  }
  // ProfileLoaded is set by ShowProfile, so no notice follows a save made before any profile was
  // shown.
  if (ProfileLoaded) ShowNotice("Profile was saved !");
  UpdateProfileCount();
}

void TForm1::JvSwitch1Click(Component*) {
  // With no interface picked, the switch is disabled again and the notice is empty. Otherwise the
  // notice and the button's colours follow the switch state.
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
  // d is the selected profile's number. With no selection, SelectedProfileIndex is -1 and d is 0.
  const int d = SelectedProfileIndex + 1;
  const DeletionResult result = store_.Delete(d, LastAppliedProfile);
  if (!result.ok) {
    // Nothing is cut from a file that does not read as the program wrote it.
    ShowSettingsRefusal(result.error);
    return;
  }
  // The store returns the active number as it stands after the sections below d moved up.
  LastAppliedProfile = result.lastApplied;
  const int position = TrayEntryPosition(d);
  if (position < PM_TrayIcon->Count()) PM_TrayIcon->Delete(position);
  // Entries after the removed one move down a number. Example: deleting profile 2 of 4 gives the
  // entries of 3 and 4 the hints "2" and "3" and matching images.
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
  // The number comes from the entry's hint. A hint that is not a number gives 0, which
  // ActivateProfile rejects.
  ActivateProfile(entry->Caption(), std::atoi(entry->Hint().c_str()));
}

void TForm1::Button_ApplyProfileClick(Component*) { ActivateProfile(CurrentProfileName, SelectedProfileIndex + 1); }

void TForm1::ActivateProfile(const std::string& name, int number) {
  // Only numbers of listed profiles pass. 0, from no selection or an unreadable hint, gives the
  // notice.
  if (number < 1 || number > XPBar_Profiles->ItemCount()) {
    ShowNotice("Pick a profile in the Profiles list first !");
    return;
  }
  ActivateFlag = true;
  // Activation reads ActivateFlag, which is set just before.
  const ActivationOutcome outcome = ApplyProfileSettings(number);
  // A notice or a refusal leaves the window as it was. Only a completed activation updates it
  // below.
  if (outcome.kind == ActivationOutcome::kNotice) {
    ShowNotice(outcome.text);
    return;
  }
  if (outcome.kind == ActivationOutcome::kRefused) {
    ShowSettingsRefusal(outcome.text);
    return;
  }
  LE_NewProfile->SetText(outcome.namePart);
  LE_NIC->SetText(outcome.connection);
  // The connection just used comes from the stored profile that activation applied, so it counts
  // as exact.
  nicExact_ = true;
  // The marks left one profile active: every other entry is enabled.
  for (int n = 1; TrayEntryPosition(n) < PM_TrayIcon->Count(); ++n) {
    PM_TrayIcon->Item(TrayEntryPosition(n))->SetEnabled(n != number);
  }
  LastAppliedProfile = number;
  Button_ApplyProfile->SetEnabled(false);
  SetCaption(name + " is activated !");
  ShowOnBanner(L_ProfileActivated, "Profile Activated: " + name);
  // One notice: a second one would replace this at once.
  ShowNotice(outcome.proxyNotice.empty() ? Caption() : Caption() + "\r\n" + outcome.proxyNotice);
}

ActivationOutcome TForm1::ApplyProfileSettings(int number) {
  // Each activation builds a fresh Activation from the store, the window handle and the OS version
  // read at start-up.
  return Activation(store_, Handle(), OSMajor, OSMinor).Run(number, ActivateFlag);
}

// ---- Proxy and browsers -------------------------------------------------------

void TForm1::OpenInBrowser(const std::string& address) { orvel::OpenInBrowser(Handle(), address); }

std::string TForm1::GetUserProfileDir() {
  // The TEMP variable's value is passed on; GetUserProfileDir works from it.
  return orvel::GetUserProfileDir(platform::Shell().GetEnvironment("TEMP"));
}

std::string TForm1::GetFirefoxPrefsPath() { return orvel::GetFirefoxPrefsPath(); }

void TForm1::SetFirefoxProxy(const std::string& address, const std::string& port, int type) {
  orvel::SetFirefoxProxy(address, port, type);
}

// ---- Shell shortcuts ------------------------------------------------------------

void TForm1::Button_IPconfigClick(Component*) {
  // The ipconfig output is written to ipconfig.txt in the program folder and then opened in
  // notepad.
  const std::string output = ProgramDir + "ipconfig.txt";
  // cmd would expand a %...% of the folder's name on its command line, so
  // the file is its standard output instead of a redirection.
  platform::Shell().WinExecWithOutput("cmd /c ipconfig /all", output, SW_HIDE);
  // The output is not awaited, so a fixed pause comes before the file is opened.
  platform::Shell().Sleep(IpconfigDelay);
  platform::Shell().WinExec("notepad \"" + output + "\"", SW_SHOWNORMAL);
}

void TForm1::Button_OpenCMDClick(Component*) {
  // /k keeps the console open after "title" sets its caption to the product name; /t:0a sets its
  // colours.
  platform::Shell().WinExec(std::string("cmd /t:0a /k title ") + ProductName, SW_SHOWNORMAL);
}

void TForm1::GlossButton1Click(Component*) {
  // Opens the network connections panel through shell32's Control_RunDLL.
  platform::Shell().WinExec("rundll32.exe shell32.dll,Control_RunDLL ncpa.cpl", SW_SHOWNORMAL);
}

void TForm1::GlossButton4Click(Component*) {
  // Opens orvel.ini from the program folder in notepad; this path is separate from store_.Path().
  platform::Shell().WinExec("notepad \"" + ProgramDir + "orvel.ini\"", SW_SHOWNORMAL);
}

// Both contact items and this button open one of the two constants above through the shell's
// default handler.
void TForm1::ZaltCORPOnlineClick(Component*) { OpenInBrowser(MakerWebAddress); }

void TForm1::XPBar_ContactItems0Click(Component*) { OpenInBrowser(MakerContactAddress); }

void TForm1::XPBar_ContactItems1Click(Component*) { OpenInBrowser(MakerWebAddress); }

}  // namespace orvel

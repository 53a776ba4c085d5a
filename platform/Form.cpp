/*
 * A top-level window built from a text description. LoadDescription fetches an RCDATA resource.
 * LoadDescriptionText parses it, applies the form's own properties and creates the children
 * depth-first. It then runs the registered bindings and calls Loaded on every component and on the
 * form. OnClose names are looked up in handlers registered earlier with RegisterCloseEvent, so
 * registration must come before loading. CreateAndShow makes the window, runs OnCreate and shows
 * the form. WndProc lets message hooks answer first, then turns WM_CLOSE into Close and restores
 * focus on activation. It also relays caption-area mouse moves to the form's tooltip.
 */
#include "platform/Form.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/Application.h"
#include "platform/ComponentClasses.h"
#include "platform/TextWrap.h"

namespace platform {

Form::Form() : WinControl(nullptr) {
  // A form starts hidden and keeps its own font, since it has no parent to inherit one from.
  visible_ = false;
  parentFont_ = false;
}

Form::~Form() {
  // The application must not keep pointing at a destroyed main form.
  if (Application::Instance().MainForm() == this) Application::Instance().SetMainForm(nullptr);
  // Every control goes while the form is still whole.
  DestroyComponents();
  if (tooltip_) ::DestroyWindow(tooltip_);
  DestroyHandle();
  // The icon goes only after the window that was given it by WM_SETICON.
  if (icon_) ::DestroyIcon(icon_);
}

// A second registration under the same name replaces the first.
void Form::RegisterEvent(const std::string& name, NotifyEvent handler) { events_[name] = std::move(handler); }

void Form::RegisterCloseEvent(const std::string& name, CloseEvent handler) {
  closeEvents_[name] = std::move(handler);
}

NotifyEvent Form::FindEventHandler(const std::string& name) const {
  auto it = events_.find(name);
  return it == events_.end() ? nullptr : it->second;
}

void Form::LoadDescription(const std::string& resourceName) {
  HMODULE module = ::GetModuleHandleA(nullptr);
  HRSRC resource = ::FindResourceA(module, resourceName.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
  const char* data = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
  // A missing resource, a failed load and a failed lock all end here.
  if (!data) throw PlatformError("Resource " + resourceName + " not found");
  // Resource data has no terminator, so SizeofResource bounds the string.
  LoadDescriptionText(std::string(data, ::SizeofResource(module, resource)));
}

void Form::LoadDescriptionText(const std::string& text) {
  const ObjectDescription root = ParseFormDescription(text);
  SetName(root.name);
  ApplyProperties(*this, root.properties);
  for (const ObjectDescription& child : root.children) CreateDescribed(this, child);
  // Bindings run once every described component exists, and before any Loaded call.
  for (const auto& bind : componentBindings_) bind();
  // Iterates a copy, so a Loaded handler may add or remove components without breaking the loop.
  for (Component* c : std::vector<Component*>(Components())) c->Loaded();
  Loaded();
}

void Form::CreateDescribed(Component* container, const ObjectDescription& description) {
  // Every described component is owned by the form, whatever container it sits in. It is added to
  // its container before its properties are set and before its own children are made.
  Component* component = CreateComponentOfClass(description.className, this);
  component->SetName(description.name);
  container->AddDescribedChild(component);
  ApplyProperties(*component, description.properties);
  for (const ObjectDescription& child : description.children) CreateDescribed(component, child);
}

void Form::ApplyProperties(Component& component, const PropertyList& properties) {
  for (const auto& [name, value] : properties) {
    if (!component.SetProperty(name, value)) {
      // An unknown property stops loading, naming component and property.
      throw PlatformError("Error reading " + component.Name() + "." + name + ": Property does not exist");
    }
  }
}

void Form::AddDescribedChild(Component* child) {
  // Components without a window (menus, image lists, timers) just belong to the form.
  if (dynamic_cast<Control*>(child)) WinControl::AddDescribedChild(child);
}

bool Form::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "ClientWidth") {
    // Each side is set alone and the other kept, so the two properties can come in either order.
    SetClientSize(value.AsInt(), clientHeight_);
  } else if (name == "ClientHeight") {
    SetClientSize(clientWidth_, value.AsInt());
  } else if (name == "BorderStyle") {
    const std::string& style = value.AsIdentifier();
    // An unlisted identifier falls back to Sizeable.
    borderStyle_ = style == "bsNone"         ? BorderStyle::None
                   : style == "bsSingle"     ? BorderStyle::Single
                   : style == "bsDialog"     ? BorderStyle::Dialog
                   : style == "bsToolWindow" ? BorderStyle::ToolWindow
                                             : BorderStyle::Sizeable;
  } else if (name == "BorderIcons") {
    // Any icon not named is off; names other than these three are ignored.
    borderIcons_ = (value.Contains("biSystemMenu") ? biSystemMenu : 0u) |
                   (value.Contains("biMinimize") ? biMinimize : 0u) |
                   (value.Contains("biMaximize") ? biMaximize : 0u);
  } else if (name == "Position") {
    const std::string& position = value.AsIdentifier();
    // Screen and desktop centring are one case here; any other identifier means the system's
    // default place.
    position_ = position == "poScreenCenter" || position == "poDesktopCenter" ? FormPosition::ScreenCenter
                : position == "poDesigned"                                    ? FormPosition::Designed
                                                                              : FormPosition::DefaultPosOnly;
  } else if (name == "Icon") {
    SetIcon(value.AsString());
  } else if (name == "OnCreate") {
    OnCreate = EventFromValue(value);
  } else if (name == "OnClose") {
    auto it = closeEvents_.find(value.AsIdentifier());
    // The handler must have been registered before the description is loaded.
    if (it == closeEvents_.end()) throw PlatformError("Handler '" + value.AsIdentifier() + "' not found");
    OnClose = it->second;
  } else if (name == "Font.Name" || name == "Font.Height" || name == "Font.Style" || name == "Font.Color" ||
             name == "Font.Size") {
    const bool result = WinControl::SetProperty(name, value);
    // A font set on the form itself stops it from following a parent's font.
    parentFont_ = false;
    return result;
  } else if (name == "PixelsPerInch" || name == "TextHeight" || name == "OldCreateOrder") {
    // Facts of the designer's screen; the layout is in pixels already.
  } else {
    return WinControl::SetProperty(name, value);
  }
  return true;
}

void Form::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  if (HandleAllocated()) {
    // Client size becomes window size under the window's current style; FALSE says there is no
    // menu bar.
    RECT r{0, 0, width, height};
    ::AdjustWindowRectEx(&r, ::GetWindowLongA(WindowHandle(), GWL_STYLE), FALSE,
                         ::GetWindowLongA(WindowHandle(), GWL_EXSTYLE));
    ::SetWindowPos(WindowHandle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

RECT Form::ClientRect() const {
  RECT r{0, 0, clientWidth_, clientHeight_};
  // Before the window exists, the stored client size stands.
  if (WindowHandle()) ::GetClientRect(WindowHandle(), &r);
  return r;
}

void Form::SetIcon(const std::string& resourceName) {
  if (icon_) ::DestroyIcon(icon_);
  // A failed load leaves icon_ null, and the window's icon is then left as it was.
  icon_ = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), resourceName.c_str(), IMAGE_ICON, 0, 0,
                                          LR_DEFAULTSIZE));
  if (HandleAllocated() && icon_) {
    ::SendMessageA(WindowHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    ::SendMessageA(WindowHandle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  }
}

void Form::FillCreateParams(CreateParams& params) {
  params.className = "ZaltForm";
  params.style = WS_CLIPCHILDREN;
  switch (borderStyle_) {
    case BorderStyle::None:
      params.style |= WS_POPUP;
      break;
    case BorderStyle::Single:
    case BorderStyle::ToolWindow:
      params.style |= WS_CAPTION | WS_BORDER;
      break;
    case BorderStyle::Dialog:
      params.style |= WS_CAPTION | DS_MODALFRAME;
      params.exStyle |= WS_EX_DLGMODALFRAME;
      break;
    case BorderStyle::Sizeable:
      params.style |= WS_CAPTION | WS_THICKFRAME;
      break;
  }
  if (borderStyle_ == BorderStyle::ToolWindow) params.exStyle |= WS_EX_TOOLWINDOW;
  if (borderStyle_ != BorderStyle::None && (borderIcons_ & biSystemMenu)) {
    params.style |= WS_SYSMENU;
    // A dialog frame gets the system menu but no minimize or maximize box.
    if (borderStyle_ != BorderStyle::Dialog) {
      if (borderIcons_ & biMinimize) params.style |= WS_MINIMIZEBOX;
      if (borderIcons_ & biMaximize) params.style |= WS_MAXIMIZEBOX;
    }
  }
  // Owned by the application window, which keeps the one task-bar button.
  params.parent = Application::Instance().Handle();
  // The stored client size is grown by the frame of the style chosen above.
  RECT r{0, 0, clientWidth_, clientHeight_};
  ::AdjustWindowRectEx(&r, params.style, FALSE, params.exStyle);
  params.width = r.right - r.left;
  params.height = r.bottom - r.top;
  switch (position_) {
    case FormPosition::Designed:
      params.x = left_;
      params.y = top_;
      break;
    case FormPosition::ScreenCenter:
      // Centred on the primary screen: a 400-pixel-wide window on a 1024-pixel screen gets x =
      // 312.
      params.x = (::GetSystemMetrics(SM_CXSCREEN) - params.width) / 2;
      params.y = (::GetSystemMetrics(SM_CYSCREEN) - params.height) / 2;
      break;
    case FormPosition::DefaultPosOnly:
      params.x = CW_USEDEFAULT;
      params.y = CW_USEDEFAULT;
      break;
  }
}

void Form::HandleCreated() {
  if (icon_) {
    ::SendMessageA(WindowHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    ::SendMessageA(WindowHandle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  }
  // TTS_NOPREFIX keeps ampersands in hints, and the maximum width set next lets long tips wrap
  // over several lines.
  tooltip_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
                               0, 0, 0, WindowHandle(), nullptr, ::GetModuleHandleA(nullptr), nullptr);
  if (tooltip_) ::SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, kTooltipMaxWidth);
}

// A windowed control is a tool of its own window; a control without a
// window is a rectangle of its parent's window.
void Form::HintChanged(Control* control) {
  auto* windowed = dynamic_cast<WinControl*>(control);
  WinControl* host = windowed ? windowed : control->Parent();
  if (!tooltip_ || !host || !host->HandleAllocated()) return;
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = windowed ? WindowHandle() : host->WindowHandle();
  // The tool id is the control's window for a windowed control (TTF_IDISHWND), else the Control
  // pointer over the host window. The old tool is deleted first, so a changed hint replaces it.
  info.uId = windowed ? reinterpret_cast<UINT_PTR>(windowed->WindowHandle()) : reinterpret_cast<UINT_PTR>(control);
  ::SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  // An empty hint or ShowHint off leaves no tool at all.
  if (control->Hint().empty() || !control->ShowHint()) return;
  info.uFlags = windowed ? TTF_IDISHWND | TTF_SUBCLASS : TTF_SUBCLASS;
  // Only a windowless control needs a rectangle, its bounds inside the host window.
  if (!windowed) info.rect = control->BoundsRect();
  const std::string text = WrapTooltipText(tooltip_, host->WindowHandle(), control->Hint());
  info.lpszText = const_cast<char*>(text.c_str());
  ::SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void Form::CreateAndShow() {
  HandleNeeded();
  try {
    // An exception from OnCreate goes to the application's handler, and the form is still shown.
    if (OnCreate) OnCreate(this);
  } catch (...) {
    Application::Instance().HandleCurrentException();
  }
  if (visible_) Show();
}

void Form::Show() {
  visible_ = true;
  // The first showing follows the way the program was started, so a
  // program started hidden stays hidden.
  ::ShowWindow(Handle(), shownOnce_ ? SW_SHOW : SW_SHOWDEFAULT);
  shownOnce_ = true;
  ::UpdateWindow(WindowHandle());
}

void Form::Hide() {
  visible_ = false;
  if (HandleAllocated()) ::ShowWindow(WindowHandle(), SW_HIDE);
}

void Form::Close() {
  // Hide is the default; OnClose may change it, and None cancels the close.
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(this, action);
  if (action == CloseAction::None) return;
  // Closing the main form ends the application, whatever action other than None was chosen.
  if (Application::Instance().MainForm() == this) {
    Application::Instance().Terminate();
  } else if (action == CloseAction::Minimize) {
    Minimize();
  } else {
    Hide();
  }
}

bool Form::Minimized() const { return WindowHandle() && ::IsIconic(WindowHandle()); }

void Form::Minimize() {
  if (HandleAllocated()) ::ShowWindow(WindowHandle(), SW_MINIMIZE);
}

void Form::Restore() {
  visible_ = true;
  ::ShowWindow(Handle(), SW_RESTORE);
  ::SetForegroundWindow(WindowHandle());
}

HWND Form::ModalWindow() const {
  // A disabled form means a modal window holds the input. Only a visible, enabled popup other than
  // the form counts.
  if (!HandleAllocated() || ::IsWindowEnabled(WindowHandle())) return nullptr;
  HWND popup = ::GetLastActivePopup(WindowHandle());
  if (popup == WindowHandle() || !::IsWindowVisible(popup) || !::IsWindowEnabled(popup)) return nullptr;
  return popup;
}

bool Form::BringModalWindowToFront() {
  HWND popup = ModalWindow();
  if (!popup) return false;
  // A minimized or hidden owner is restored first, so its popup does not come forward alone.
  if (Minimized() || !::IsWindowVisible(WindowHandle())) {
    visible_ = true;
    ::ShowWindow(WindowHandle(), SW_RESTORE);
  }
  ::SetWindowPos(WindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::SetForegroundWindow(popup);
  return true;
}

WinControl* Form::ActiveControl() const {
  HWND focus = ::GetFocus();
  // Walks up from the focused window to the first one that maps to a control, stopping at the
  // form.
  for (HWND h = focus; h && h != WindowHandle(); h = ::GetParent(h)) {
    if (WinControl* c = FromHandle(h)) return c;
  }
  return nullptr;
}

// Depth-first and in Controls() order, a parent before its children. The children of a windowed
// control that takes no focus still count.
void Form::CollectFocusable(WinControl* control, std::vector<WinControl*>& out) const {
  for (Control* child : control->Controls()) {
    auto* windowed = dynamic_cast<WinControl*>(child);
    if (!windowed) continue;
    if (windowed->TabStop() && windowed->CanFocus()) out.push_back(windowed);
    CollectFocusable(windowed, out);
  }
}

bool Form::SelectNext(bool forward) {
  std::vector<WinControl*> order;
  CollectFocusable(const_cast<Form*>(this), order);
  if (order.empty()) return false;
  WinControl* current = ActiveControl();
  auto it = std::find(order.begin(), order.end(), current);
  size_t index = 0;
  if (it != order.end()) {
    const size_t at = static_cast<size_t>(it - order.begin());
    // Wraps at both ends: with 3 controls, forward from index 2 gives 0, and back from 0 gives (0
    // + 3 - 1) % 3 = 2.
    index = forward ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
  } else if (!forward) {
    index = order.size() - 1;
  }
  order[index]->SetFocus();
  return true;
}

bool Form::DialogKey(WPARAM key, LPARAM keyData) {
  // Controls see CM_DIALOGKEY first; a nonzero answer means the key is taken.
  if (Perform(CM_DIALOGKEY, key, keyData)) return true;
  switch (key) {
    case VK_TAB:
      // A clear high bit means Shift is up, so Tab moves forward and Shift+Tab back.
      return SelectNext(::GetKeyState(VK_SHIFT) >= 0);
    case VK_LEFT:
    case VK_UP:
      return SelectNext(false);
    case VK_RIGHT:
    case VK_DOWN:
      return SelectNext(true);
    default:
      return false;
  }
}

bool Form::DialogChar(WPARAM character, LPARAM keyData) { return Perform(CM_DIALOGCHAR, character, keyData) != 0; }

int Form::AddMessageHook(MessageHook hook) {
  hooks_.emplace_back(nextHookId_, std::move(hook));
  return nextHookId_++;
}

void Form::RemoveMessageHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const auto& h) { return h.first == id; }),
               hooks_.end());
}

LRESULT Form::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Runs over a copy, so a hook may add or remove hooks. The first hook that returns true ends
  // handling with its result.
  for (auto& hook : std::vector<std::pair<int, MessageHook>>(hooks_)) {
    LRESULT result = 0;
    if (hook.second(msg, wParam, lParam, result)) return result;
  }
  switch (msg) {
    case WM_CLOSE:
      // Returning here keeps the default handling of WM_CLOSE, which would destroy the window,
      // from running.
      Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Focus is saved on deactivation and put back on reactivation if that window is still a
        // child of the form. Returning 0 keeps default activation from moving it.
        lastFocus_ = ::GetFocus();
      } else if (lastFocus_ && ::IsWindow(lastFocus_) && ::IsChild(WindowHandle(), lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    case CM_VISIBLECHANGED:
      if (HandleAllocated()) ::ShowWindow(WindowHandle(), visible_ ? SW_SHOW : SW_HIDE);
      return 0;
    case CM_FOCUSCHANGED:
      // A focus-change notice ends at the form.
      return 0;
    case WM_NCMOUSEMOVE:
      // Where the client surface answers as the caption (to drag the form),
      // the tooltip still has to see the mouse.
      if (tooltip_ && wParam == HTCAPTION) {
        // The non-client message carries screen coordinates; the tooltip expects client ones.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(WindowHandle(), &at);
        MSG relayed{WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y), 0, {0, 0}};
        ::SendMessageA(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
      }
      break;
    default:
      break;
  }
  return WinControl::WndProc(msg, wParam, lParam);
}

}  // namespace platform

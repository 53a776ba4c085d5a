#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/WinControl.h"

namespace platform {

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow };
enum class FormPosition { Designed, DefaultPosOnly, ScreenCenter };
enum class CloseAction { None, Hide, Free, Minimize };
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

using CloseEvent = std::function<void(Component* sender, CloseAction& action)>;

// A top-level window built from its stored description. A subclass names its
// handlers, loads its description, then looks up the controls it works with.
class Form : public WinControl {
 public:
  Form();
  ~Form() override;

  // Builds the form from the description stored as an RCDATA resource of
  // the running module (or from the text itself): properties in the order
  // listed, nested objects created, parented and filled in turn.
  void LoadDescription(const std::string& resourceName);
  void LoadDescriptionText(const std::string& text);

  void RegisterEvent(const std::string& name, NotifyEvent handler);
  void RegisterCloseEvent(const std::string& name, CloseEvent handler);

  // Names a handler of the form: the description's events and the items
  // the form makes at run time find it by that name.
  template <typename F>
  void BindEvent(const std::string& name, void (F::*handler)(Component*)) {
    F* form = static_cast<F*>(this);
    RegisterEvent(name, [form, handler](Component* sender) { (form->*handler)(sender); });
  }
  // Ties a field to the component the description names. The field is set
  // once the description is loaded, which fails when the component is
  // missing or of another class.
  template <typename T>
  void BindComponent(const std::string& name, T*& field) {
    componentBindings_.push_back([this, name, &field] { field = Find<T>(name); });
  }
  NotifyEvent FindEventHandler(const std::string& name) const override;

  // The named component of the description, of the expected class.
  template <typename T>
  T* Find(const std::string& name) const {
    T* found = dynamic_cast<T*>(FindComponent(name));
    if (!found) throw PlatformError("Component '" + name + "' not found in " + Name());
    return found;
  }

  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientSize(int width, int height);
  RECT ClientRect() const override;

  // Makes the window, runs OnCreate (an error there is shown, and the form
  // still opens) and shows it when it is marked visible.
  void CreateAndShow();
  void Show();
  void Hide();
  void Close();
  bool Minimized() const;
  void Minimize();
  void Restore();

  // While a message box or another modal window of the form shows, the form
  // is disabled and that window holds its input: what the user wants when
  // they bring the program to the front. nullptr while none shows.
  HWND ModalWindow() const;
  // Brings the modal window to the front with the form under it, the form
  // restored first when it is minimised or in the tray; false when none shows.
  bool BringModalWindowToFront();

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  WinControl* ActiveControl() const;
  bool SelectNext(bool forward);

  // Keys the focused control does not want, offered to the form's controls.
  bool DialogKey(WPARAM key, LPARAM keyData);
  bool DialogChar(WPARAM character, LPARAM keyData);

  void HintChanged(Control* control);
  HICON Icon() const { return icon_; }
  void SetIcon(const std::string& resourceName);

  // Lets a component of the form see the form's messages first; a hook that
  // returns true has answered the message with `result`.
  using MessageHook = std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)>;
  int AddMessageHook(MessageHook hook);
  void RemoveMessageHook(int id);

  NotifyEvent OnCreate;
  CloseEvent OnClose;

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void AddDescribedChild(Component* child) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;

 private:
  void CreateDescribed(Component* container, const ObjectDescription& description);
  void ApplyProperties(Component& component, const PropertyList& properties);
  void CollectFocusable(WinControl* control, std::vector<WinControl*>& out) const;

  std::map<std::string, NotifyEvent> events_;
  std::map<std::string, CloseEvent> closeEvents_;
  std::vector<std::function<void()>> componentBindings_;
  int clientWidth_ = 0, clientHeight_ = 0;
  BorderStyle borderStyle_ = BorderStyle::Sizeable;
  unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  FormPosition position_ = FormPosition::DefaultPosOnly;
  int modalResult_ = 0;
  HICON icon_ = nullptr;
  HWND tooltip_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool shownOnce_ = false;
  int nextHookId_ = 1;
  std::vector<std::pair<int, MessageHook>> hooks_;
};

}  // namespace platform

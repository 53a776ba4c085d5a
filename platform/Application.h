#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/UtilityWindow.h"

namespace platform {

// The message of an error that is not a std::exception.
extern const char kUnknownErrorText[];

// Where the application's message boxes go. Tests put a recorder here, so an
// error box never blocks a test run.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  virtual int Show(HWND owner, const std::string& text, const std::string& caption, UINT flags) = 0;
};

// The application object: its title, its forms and the message loop.
class Application {
 public:
  static Application& Instance();

  void Initialize();
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  std::string ExeName() const;

  // The application window: it owns every form and the task-bar button,
  // which shows the title while the main form is on the screen. Made on first use.
  HWND Handle();

  // Makes a form, stores it in `variable` before its creation handler runs,
  // and makes the first form the main form.
  template <typename T>
  T* CreateForm(T*& variable) {
    T* form = new T();
    forms_.emplace_back(form);
    variable = form;
    if (!mainForm_) SetMainForm(form);
    form->CreateAndShow();
    return form;
  }
  Form* MainForm() const { return mainForm_; }
  void SetMainForm(Form* form);

  // Runs the message loop until Terminate; returns the exit code, always 0.
  int Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the messages waiting now, then returns (for tests and waits).
  void ProcessMessages();
  // Releases the forms the application owns.
  void DestroyForms();

  // The default handler for an error raised inside an event handler: a
  // message box titled with the application title; the program runs on.
  void HandleException(const std::exception& error);
  // The same for the exception being handled now, of whatever type; called
  // from a catch (...) block. Raises nothing itself.
  void HandleCurrentException() noexcept;
  // A box in front of the form the user works in (the active form, else the
  // main form), which it disables while it shows; a form minimised, to the
  // tray too, is restored first. Before the main form first shows, the box
  // has no owner.
  int ShowMessageBox(const std::string& text, const std::string& caption, UINT flags);
  // nullptr brings back the real message box.
  void SetMessageBoxService(MessageBoxService* service) { messageBoxes_ = service; }

  bool PreTranslateMessage(MSG& msg);

 private:
  Application() = default;
  bool OfferToForm(MSG& msg);
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void UpdateTaskBarButton();
  HWND MessageBoxOwner();

  std::string title_;
  std::vector<std::unique_ptr<Form>> forms_;
  Form* mainForm_ = nullptr;
  bool terminated_ = false;
  MessageBoxService* messageBoxes_ = nullptr;
  std::unique_ptr<UtilityWindow> window_;
};

}  // namespace platform

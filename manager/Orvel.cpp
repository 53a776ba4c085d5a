/*
 * Program entry: initializes the application, sets its title, registers the window classes,
 * creates the main form, runs, then destroys the forms.
 */
#include <windows.h>

#include "manager/Unit1.h"
#include "platform/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::Application& application = platform::Application::Instance();
  application.Initialize();
  application.SetTitle(orvel::ProductName);
  orvel::RegisterWindowClasses();
  application.CreateForm(orvel::Form1);
  application.Run();
  application.DestroyForms();
  return 0;
}

/*
 * A test fixture that builds a form from a description text with the caller's child objects, shows
 * it, and records in picked_ every sender passed to the "Picked" event handler. Suite setup
 * registers the shell component classes before any description is loaded. The static helpers drive
 * the message loop by polling. PumpUntil waits for a condition within a time limit, and PumpFor
 * runs for a fixed span. ClickAt sends a synchronous move, press and release to one window.
 */
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "platform/ShellComponents.h"

// A form of the shell components; the handler "Picked" logs its senders.
class ShellFixture : public FormFixture {
 protected:
  static void SetUpTestSuite() {
    FormFixture::SetUpTestSuite();
    platform::RegisterShellComponents();
  }

  platform::Form& BuildShell(const std::string& children) {
    form_ = std::make_unique<platform::Form>();
    form_->RegisterEvent("Picked", [this](platform::Component* sender) { picked_.push_back(sender); });
    form_->LoadDescriptionText("object TestForm: TForm\n  Left = 0\n  Top = 0\n  ClientWidth = 400\n"
                               "  ClientHeight = 300\n  Position = poDesigned\n  BorderStyle = bsSingle\n"
                               "  Caption = 'Test'\n  Visible = True\n" +
                               children + "end\n");
    form_->CreateAndShow();
    Pump();
    return *form_;
  }

  static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
      // The DWORD subtraction still gives the right span when GetTickCount wraps past zero between
      // the two reads.
      if (::GetTickCount() - start > timeoutMs) return false;
      platform::Application::Instance().ProcessMessages();
      ::Sleep(5);
    }
    return true;
  }

  static void PumpFor(DWORD ms) {
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
      platform::Application::Instance().ProcessMessages();
      ::Sleep(5);
    }
  }

  static void ClickAt(HWND hwnd, int x, int y) {
    ::SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  std::vector<platform::Component*> picked_;
};

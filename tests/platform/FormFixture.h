#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/StandardClasses.h"
#include "tests/support/Recorders.h"

// A real form built from a description text, its window made and shown. The
// handlers "Changed" and "Clicked" log the names of their senders.
class FormFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::Application::Instance().Initialize();
    platform::RegisterStandardClasses();
  }

  void SetUp() override { platform::Application::Instance().SetMessageBoxService(&boxes_); }

  void TearDown() override {
    form_.reset();
    platform::Application::Instance().SetMessageBoxService(nullptr);
    for (const auto& box : boxes_.boxes) ADD_FAILURE() << "message box: " << box.text;
  }

  // `children` are the object blocks inside a 400 x 300 form at the screen's top left.
  platform::Form& Build(const std::string& children, bool create = true) {
    form_ = std::make_unique<platform::Form>();
    form_->RegisterEvent("Changed", [this](platform::Component* sender) { events_.push_back(sender->Name()); });
    form_->RegisterEvent("Clicked", [this](platform::Component* sender) { events_.push_back(sender->Name()); });
    form_->LoadDescriptionText("object TestForm: TForm\n  Left = 0\n  Top = 0\n  ClientWidth = 400\n"
                               "  ClientHeight = 300\n  Position = poDesigned\n  BorderStyle = bsSingle\n"
                               "  Visible = True\n  ShowHint = True\n" +
                               children + "end\n");
    if (create) {
      form_->CreateAndShow();
      Pump();
    }
    return *form_;
  }

  template <typename T>
  T& Get(const std::string& name) {
    return *form_->Find<T>(name);
  }

  static void Pump() {
    platform::Application::Instance().ProcessMessages();
    ::Sleep(10);
    platform::Application::Instance().ProcessMessages();
  }

  // The form's client area as its paint draws it, children without windows included.
  static void CaptureClient(HWND hwnd, platform::Bitmap& image) {
    RECT r;
    ::GetClientRect(hwnd, &r);
    image.SetSize(r.right, r.bottom);
    ::SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(image.DC()), PRF_CLIENT);
  }

  // The colour the screen shows at (x, y) of a window's client area.
  static platform::TColor ScreenPixel(HWND hwnd, int x, int y) {
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = ::GetDC(hwnd);
    const COLORREF pixel = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return static_cast<platform::TColor>(pixel);
  }

  static void Type(HWND hwnd, const std::string& text) {
    for (char c : text) ::SendMessageA(hwnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
  }

  std::unique_ptr<platform::Form> form_;
  std::vector<std::string> events_;
  test_support::RecordingMessageBox boxes_;
};

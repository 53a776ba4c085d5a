#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PaintBuffer.h"
#include "platform/UtilityWindow.h"

namespace platform {

class Control;
class Timer;

enum BalloonOption : unsigned { boUseDefaultIcon = 1, boShowCloseBtn = 2 };

// A notice in a balloon whose stem points at a control: a header in bold,
// the text below, the information icon and a close button. Drawn by us in a
// popup window of our own, so it looks the same everywhere. One notice at a
// time: a new one first takes away the one still shown.
class BalloonHint : public Component {
 public:
  static constexpr int kStemHeight = 16;
  static constexpr int kStemOffset = 20;

  explicit BalloonHint(Component* owner);
  ~BalloonHint() override;

  unsigned Options() const { return options_; }
  void SetOptions(unsigned options) { options_ = options; }

  // Points at the middle of the lower edge of the anchor's client area and
  // stays for visibleTimeMs (0: until closed).
  void ActivateHint(Control* anchor, const std::string& text, const std::string& header, unsigned visibleTimeMs);
  void CancelHint();

  bool Showing() const { return showing_; }
  const std::string& CurrentText() const { return text_; }
  const std::string& CurrentHeader() const { return header_; }
  // The screen point the stem's tip touches.
  POINT TipPoint() const { return tip_; }
  // The balloon's screen rectangle, stem included.
  RECT BalloonRect() const { return windowRect_; }
  HWND WindowHandle() const { return window_ ? window_->Handle() : nullptr; }

  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 private:
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void Layout();
  void Paint(HDC dc);
  void Compose(Bitmap& image);
  RECT CloseRect() const;
  void KeepOnTop(bool keep);
  static LRESULT CALLBACK AfterActivation(int code, WPARAM wParam, LPARAM lParam);

  static BalloonHint* keptOnTop_;
  static HHOOK restackHook_;

  unsigned options_ = boUseDefaultIcon | boShowCloseBtn;
  bool showing_ = false;
  bool stemUp_ = true;
  std::string text_;
  std::string header_;
  std::string lines_;  // text_ as it is drawn, one line after another
  POINT tip_{0, 0};
  RECT windowRect_{0, 0, 0, 0};
  RECT body_{0, 0, 0, 0};  // in window coordinates
  RECT headerRect_{0, 0, 0, 0};
  RECT textRect_{0, 0, 0, 0};
  std::unique_ptr<Timer> timer_;
  std::unique_ptr<UtilityWindow> window_;
  PaintBuffer buffer_;
};

}  // namespace platform

/*
 * Keeps a Win32 timer in step with Interval and Enabled. Each change goes through UpdateTimer,
 * which kills any running timer and, when enabled with a nonzero interval, starts it again. The
 * timer runs on a message-only window made on first need, whose handler turns WM_TIMER into
 * OnTimer.
 */
#include "platform/Timer.h"

namespace platform {

namespace {
constexpr UINT_PTR kTimerId = 1;
}

Timer::Timer(Component* owner) : Component(owner) { UpdateTimer(); }

Timer::~Timer() {
  if (running_) ::KillTimer(window_->Handle(), kTimerId);
}

void Timer::SetInterval(unsigned milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  UpdateTimer();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void Timer::UpdateTimer() {
  if (running_) {
    ::KillTimer(window_->Handle(), kTimerId);
    running_ = false;
  }
  // An interval of 0 leaves the timer stopped; the window, once made, is kept for later restarts.
  if (!enabled_ || interval_ == 0) return;
  if (!window_) {
    window_ = std::make_unique<UtilityWindow>([this](UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
      if (msg != WM_TIMER || wParam != kTimerId) return false;
      result = 0;
      if (OnTimer) OnTimer(this);
      return true;
    });
  }
  // running_ records whether SetTimer succeeded, so the destructor and the next update kill only a
  // timer that exists.
  running_ = ::SetTimer(window_->Handle(), kTimerId, interval_, nullptr) != 0;
}

bool Timer::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Interval") {
    SetInterval(static_cast<unsigned>(value.AsInt()));
  } else if (name == "Enabled") {
    SetEnabled(value.AsBool());
  } else if (name == "OnTimer") {
    OnTimer = EventFromValue(value);
  } else {
    return Component::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

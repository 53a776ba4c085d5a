#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/UtilityWindow.h"

namespace platform {

// Fires OnTimer every Interval milliseconds while enabled, as a window
// message on the thread that made it, so handlers run between other events.
class Timer : public Component {
 public:
  explicit Timer(Component* owner);
  ~Timer() override;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  NotifyEvent OnTimer;

  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 private:
  void UpdateTimer();

  unsigned interval_ = 1000;
  bool enabled_ = true;
  bool running_ = false;
  std::unique_ptr<UtilityWindow> window_;
};

}  // namespace platform

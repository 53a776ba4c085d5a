#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"

namespace platform {

class Timer;

// Animates the owning form's caption: types the title out one character per
// step, blinks the whole title Blink times, takes it away from the end, and
// starts again from an empty caption.
class AnimTitle : public Component {
 public:
  explicit AnimTitle(Component* owner);
  ~AnimTitle() override;

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Delay() const { return delay_; }
  void SetDelay(unsigned milliseconds);
  int Blink() const { return blink_; }
  void SetBlink(int blink);

  // One step of the animation, as the timer takes it every Delay ms.
  void Step();
  // The caption the next step writes.
  std::string NextCaption() const;

  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void Loaded() override;

 private:
  void UpdateTimer();
  int CycleLength() const;

  std::string title_;
  bool enabled_ = true;
  bool loaded_ = false;
  unsigned delay_ = 50;
  int blink_ = 5;
  int position_ = 0;
  std::unique_ptr<Timer> timer_;
};

}  // namespace platform

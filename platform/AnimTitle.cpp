/*
 * Animates the owning form's caption from a private timer whose tick calls Step. The timer runs
 * only after Loaded and while Enabled, and UpdateTimer reapplies that rule whenever Loaded,
 * Enabled or Delay changes. Changing the title or the blink count restarts the cycle from position
 * zero. Step reads the caption for the current position, then advances the position modulo the
 * cycle length.
 */
#include "platform/AnimTitle.h"

#include "platform/Form.h"
#include "platform/Timer.h"

namespace platform {

AnimTitle::AnimTitle(Component* owner) : Component(owner), timer_(std::make_unique<Timer>(nullptr)) {
  // Kept off until Loaded, so nothing animates while properties are still being set.
  timer_->SetEnabled(false);
  timer_->OnTimer = [this](Component*) { Step(); };
}

AnimTitle::~AnimTitle() = default;

void AnimTitle::SetTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  position_ = 0;
}

void AnimTitle::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void AnimTitle::SetDelay(unsigned milliseconds) {
  if (milliseconds == delay_) return;
  delay_ = milliseconds;
  UpdateTimer();
}

void AnimTitle::SetBlink(int blink) {
  blink = blink < 0 ? 0 : blink;
  if (blink == blink_) return;
  blink_ = blink;
  position_ = 0;
}

void AnimTitle::Loaded() {
  loaded_ = true;
  UpdateTimer();
}

void AnimTitle::UpdateTimer() {
  timer_->SetEnabled(false);
  if (!loaded_ || !enabled_) return;
  timer_->SetInterval(delay_);
  timer_->SetEnabled(true);
}

// Typing takes one step per character, each blink two (blank, whole title),
// taking away one step per character down to the empty caption.
int AnimTitle::CycleLength() const { return 2 * static_cast<int>(title_.size()) + 2 * blink_; }

std::string AnimTitle::NextCaption() const {
  const int length = static_cast<int>(title_.size());
  if (length == 0) return std::string();
  // Example: title "ab" with Blink 1 gives a cycle of 6 steps: "a", "ab", "", "ab", "a", "".
  int step = position_;
  if (step < length) return title_.substr(0, static_cast<size_t>(step + 1));
  step -= length;
  if (step < 2 * blink_) return step % 2 == 0 ? std::string() : title_;
  step -= 2 * blink_;
  return title_.substr(0, static_cast<size_t>(length - 1 - step));
}

void AnimTitle::Step() {
  const std::string caption = NextCaption();
  const int cycle = CycleLength();
  // An empty title with Blink 0 has no cycle, so the position stays zero.
  position_ = cycle > 0 ? (position_ + 1) % cycle : 0;
  // With an owner that is not a form, the step still advances but writes nothing.
  if (auto* form = dynamic_cast<Form*>(Owner())) form->SetCaption(caption);
}

bool AnimTitle::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Title") {
    SetTitle(value.AsString());
  } else if (name == "Enabled") {
    SetEnabled(value.AsBool());
  } else if (name == "Delay") {
    SetDelay(static_cast<unsigned>(value.AsInt()));
  } else if (name == "Blink") {
    SetBlink(value.AsInt());
  } else {
    return Component::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

class SideBar;

// One link-like row of a side bar. The bar owns it; it is the sender of its
// own click, so one handler can serve every item and ask for its Index.
class SideBarItem : public Component {
 public:
  explicit SideBarItem(SideBar* bar);
  ~SideBarItem() override;

  SideBar* Bar() const { return bar_; }
  // The item's position in its bar, counted from 0; -1 once it has left.
  int Index() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);

  void Click();
  NotifyEvent OnClick;

  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 private:
  friend class SideBar;
  SideBar* bar_;
  std::string caption_;
  std::string hint_;
};

}  // namespace platform

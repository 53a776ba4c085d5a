#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

class PopupMenu;

// One entry of a popup menu; a caption of "-" makes it a separator.
class MenuItem : public Component {
 public:
  explicit MenuItem(Component* owner);
  ~MenuItem() override;

  // The menu that holds the entry, or nullptr.
  PopupMenu* Menu() const { return menu_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  bool IsSeparator() const { return caption_ == "-"; }
  // Only held for the program, which keeps a number of its own in it.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  // -1 for none; an index the image list does not have shows no picture.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  void Click();
  NotifyEvent OnClick;

  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 private:
  friend class PopupMenu;
  PopupMenu* menu_ = nullptr;
  std::string caption_;
  std::string hint_;
  int imageIndex_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
};

}  // namespace platform

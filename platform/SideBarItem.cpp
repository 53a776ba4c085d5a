/*
 * Holds an item's caption, hint and click handler. A real change to the caption or hint is
 * reported to the owning bar through ItemChanged, and the destructor tells the bar through
 * ItemGone so it drops the item.
 */
#include "platform/SideBarItem.h"

#include "platform/SideBar.h"

namespace platform {

SideBarItem::SideBarItem(SideBar* bar) : Component(bar), bar_(bar) {}

SideBarItem::~SideBarItem() {
  // With a null bar_ the item reports to no bar, and Index gives -1.
  if (bar_) bar_->ItemGone(this);
}

int SideBarItem::Index() const { return bar_ ? bar_->IndexOfItem(this) : -1; }

void SideBarItem::SetCaption(const std::string& caption) {
  // Equal text returns early, so an unchanged value sends the bar no notice.
  if (caption == caption_) return;
  caption_ = caption;
  if (bar_) bar_->ItemChanged(this);
}

void SideBarItem::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (bar_) bar_->ItemChanged(this);
}

void SideBarItem::Click() {
  if (OnClick) OnClick(this);
}

bool SideBarItem::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Caption") {
    SetCaption(value.AsString());
  } else if (name == "Hint") {
    SetHint(value.AsString());
  } else if (name == "OnClick") {
    OnClick = EventFromValue(value);
  } else {
    return Component::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

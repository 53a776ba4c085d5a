/*
 * Runs a menu entry's click, unlinks the entry from its menu when it is destroyed, and applies the
 * property names a form description sets on the entry. Any other property name goes to Component.
 */
#include "platform/MenuItem.h"

#include "platform/PopupMenu.h"

namespace platform {

MenuItem::MenuItem(Component* owner) : Component(owner) {}

// Unlinking here keeps the menu from holding a pointer to a deleted entry. PopupMenu::Delete
// relies on this, since all it does is delete the entry.
MenuItem::~MenuItem() {
  if (menu_) menu_->Remove(this);
}

void MenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

bool MenuItem::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Caption") {
    SetCaption(value.AsString());
  } else if (name == "Hint") {
    SetHint(value.AsString());
  } else if (name == "ImageIndex") {
    SetImageIndex(value.AsInt());
  } else if (name == "Enabled") {
    SetEnabled(value.AsBool());
  } else if (name == "Visible") {
    SetVisible(value.AsBool());
  } else if (name == "OnClick") {
    OnClick = EventFromValue(value);
  } else {
    return Component::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform

/*
 * Keeps the ownership tree of components. Constructing a component adds it to its owner's list;
 * destroying one deletes everything it owns and then takes it off its owner's list. Property
 * values and handler names from a form description arrive through SetProperty and EventFromValue,
 * and handlers are found by asking up the chain of owners.
 */
#include "platform/Component.h"

#include <algorithm>

#include "platform/PlatformError.h"

namespace platform {

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
  DestroyComponents();
  if (owner_) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void Component::DestroyComponents() {
  // Newest first, so that a control goes before the container it sits in.
  while (!components_.empty()) {
    Component* last = components_.back();
    // The loop ends only because each child's destructor erases that child from this list.
    delete last;  // unlinks itself from components_
  }
}

Component* Component::FindComponent(const std::string& name) const {
  for (Component* c : components_) {
    // Only direct components are searched, and the first one with the name is returned.
    if (c->Name() == name) return c;
  }
  return nullptr;
}

bool Component::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Name") {
    name_ = value.AsString();
    return true;
  }
  if (name == "Tag") {
    tag_ = value.AsInt();
    return true;
  }
  return false;
}

void Component::AddDescribedChild(Component* child) {
  throw PlatformError("'" + child->Name() + "' cannot be placed inside '" + name_ + "'");
}

NotifyEvent Component::FindEventHandler(const std::string& name) const {
  // Each owner passes the question up; the root has no owner and answers null.
  if (owner_) return owner_->FindEventHandler(name);
  return nullptr;
}

NotifyEvent Component::EventFromValue(const PropertyValue& value) const {
  const std::string& handler = value.AsIdentifier();
  NotifyEvent event = FindEventHandler(handler);
  if (!event) throw PlatformError("Handler '" + handler + "' not found for '" + name_ + "'");
  return event;
}

}  // namespace platform

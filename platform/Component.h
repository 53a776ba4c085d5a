#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/FormDescription.h"

namespace platform {

class Component;

using NotifyEvent = std::function<void(Component* sender)>;

// The root of everything a form description can create. An owner deletes the
// components it owns when it goes; a component that is deleted first leaves
// its owner's list.
class Component {
 public:
  explicit Component(Component* owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  Component* Owner() const { return owner_; }
  const std::vector<Component*>& Components() const { return components_; }
  Component* FindComponent(const std::string& name) const;

  // Sets one stored property; returns false for a name the class does not
  // know, which the loader reports. Subclasses handle theirs and pass the
  // rest on to their base.
  virtual bool SetProperty(const std::string& name, const PropertyValue& value);
  // Called by the loader for each object nested in this one's description.
  virtual void AddDescribedChild(Component* child);
  // Called once every property of the description has been applied.
  virtual void Loaded() {}

  // Resolves a handler name of a description; the owning form answers.
  virtual NotifyEvent FindEventHandler(const std::string& name) const;

 protected:
  void DestroyComponents();
  NotifyEvent EventFromValue(const PropertyValue& value) const;

 private:
  Component* owner_;
  std::string name_;
  int tag_ = 0;
  std::vector<Component*> components_;
};

}  // namespace platform

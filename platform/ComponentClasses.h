#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

namespace platform {

using ComponentFactory = std::function<Component*(Component* owner)>;

// The classes a form description may name, by their class name.
void RegisterComponentClass(const std::string& className, ComponentFactory factory);
// Raises PlatformError for a class nobody registered.
Component* CreateComponentOfClass(const std::string& className, Component* owner);

template <typename T>
void RegisterComponentClass(const std::string& className) {
  RegisterComponentClass(className, [](Component* owner) -> Component* { return new T(owner); });
}

}  // namespace platform

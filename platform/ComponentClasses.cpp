/*
 * Maps class names to factories that create components for a form description.
 */
#include "platform/ComponentClasses.h"

#include <map>

#include "platform/PlatformError.h"

namespace platform {

namespace {
std::map<std::string, ComponentFactory>& Classes() {
  // Built on first use, so registering from other files' static initializers works.
  static std::map<std::string, ComponentFactory> classes;
  return classes;
}
}  // namespace

void RegisterComponentClass(const std::string& className, ComponentFactory factory) {
  // Registering a name again replaces its factory.
  Classes()[className] = std::move(factory);
}

Component* CreateComponentOfClass(const std::string& className, Component* owner) {
  auto it = Classes().find(className);
  if (it == Classes().end()) throw PlatformError("Class " + className + " not found");
  return it->second(owner);
}

}  // namespace platform

#pragma once

#include <initializer_list>
#include <string>

#include "platform/FormDescription.h"
#include "platform/PlatformError.h"

namespace controls {

// The ordinal of an enumeration value that a form description names, the
// names given in ordinal order; a plain number is taken as the ordinal.
inline int EnumFromValue(const platform::PropertyValue& value, std::initializer_list<const char*> names) {
  if (value.kind == platform::PropertyValue::Kind::Integer) return value.AsInt();
  const std::string& name = value.AsIdentifier();
  int ordinal = 0;
  for (const char* candidate : names) {
    if (name == candidate) return ordinal;
    ++ordinal;
  }
  throw platform::PlatformError("Invalid property value '" + name + "'");
}

}  // namespace controls

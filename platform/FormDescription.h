#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// One property value of a stored form description.
struct PropertyValue {
  enum class Kind { Integer, String, Identifier, Set, Collection };

  Kind kind = Kind::Integer;
  long long integer = 0;
  std::string text;                // String and Identifier
  std::vector<std::string> names;  // Set
  // Collection: one property list per item, as in  Items = < item ... end >
  std::vector<std::vector<std::pair<std::string, PropertyValue>>> items;

  int AsInt() const;
  bool AsBool() const;
  const std::string& AsString() const;
  const std::string& AsIdentifier() const;
  bool Contains(const std::string& name) const;  // Set membership
};

using PropertyList = std::vector<std::pair<std::string, PropertyValue>>;

struct ObjectDescription {
  std::string name;
  std::string className;
  PropertyList properties;
  std::vector<ObjectDescription> children;
};

// Parses the text form of a description:
//   object Name: TClass
//     Prop = 12 | -3 | $00FF00 | 'text' | Ident | [a, b] | < item Prop = 1 end >
//     object Child: TClass ... end
//   end
// Strings use '' for a quote and may be joined from pieces with #nn codes.
// Raises PlatformError with the line number on a malformed text.
ObjectDescription ParseFormDescription(const std::string& text);

}  // namespace platform

#pragma once

#include <string>

namespace platform {

// Where a text sits across its box, as the descriptions name it.
enum class Alignment { LeftJustify, RightJustify, Center };

inline Alignment AlignmentFromName(const std::string& name) {
  if (name == "taRightJustify") return Alignment::RightJustify;
  if (name == "taCenter") return Alignment::Center;
  return Alignment::LeftJustify;
}

}  // namespace platform

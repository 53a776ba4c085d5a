#pragma once

namespace platform {

// Makes the layer's controls known to form descriptions by their class names.
void RegisterStandardClasses();

}  // namespace platform

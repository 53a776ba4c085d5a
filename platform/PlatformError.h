#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The one error type the layer raises. Its text is the message the
// application's default handler shows to the user.
class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform

#pragma once
#include <string>

namespace app {

// Renders the active scene off-screen and writes it as a PNG; false, with the reason logged,
// when the picture cannot be made or written.
class Screenshot {
 public:
  static bool Capture(const std::string& file, int width, int height);
};

}  // namespace app

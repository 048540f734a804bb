#pragma once
#include <string>

namespace app {

// Tells a desktop player why the game will not start: a message box when a display is
// there, stderr always (a box may not open, and a terminal user looks there).
class StartupMessage {
 public:
  static void ShowError(const std::string& title, const std::string& text);
};

}  // namespace app

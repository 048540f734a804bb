#pragma once
#include <string>

namespace app {

// Tells a desktop player why the game will not start, in a window of its own that stays until
// it is closed (Enter, Escape, a click or the close button), and on stderr for a terminal user.
// The system's message box would need fonts and helpers a desktop may lack; this one draws
// with the game's own painter and font.
class StartupMessage {
 public:
  static void ShowError(const std::string& title, const std::string& text);

 private:
  static bool WaitForDismissal();
};

}  // namespace app

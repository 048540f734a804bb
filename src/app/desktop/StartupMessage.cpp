#include "app/desktop/StartupMessage.h"

#include <SDL.h>

#include <cstdio>

namespace app {

void StartupMessage::ShowError(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "rumblerow: %s\n", text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace app

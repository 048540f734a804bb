#pragma once
#include <SDL.h>

#include <string>

namespace app {

// The game's icon: a fighter throwing a punch, drawn by the figure code the game itself draws
// its fighters with. The window takes it at start-up; the build writes it as PNGs for the
// desktop menus, so every size comes from the same drawing.
class GameIcon {
 public:
  static constexpr int kMinSize = 16;
  static constexpr int kMaxSize = 1024;

  // A new RGBA surface of `size`×`size` pixels (the caller frees it); nullptr with the reason in
  // `error`.
  static SDL_Surface* Draw(int size, std::string& error);
  static bool WritePng(int size, const std::string& file, std::string& error);
  // The same drawing as an SVG, for the scalable icon.
  static bool WriteSvg(const std::string& file, std::string& error);
};

}  // namespace app

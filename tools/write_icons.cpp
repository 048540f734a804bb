// Build step: writes the game's icon as PNGs, one per size, for the desktop menus, and as an SVG.
// Usage: rumble_write_icons DIR SIZE... [scalable]   (writes DIR/SIZExSIZE.png, DIR/scalable.svg)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/desktop/GameIcon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string error;
    if (std::string(argv[i]) == "scalable") {
      if (!app::GameIcon::WriteSvg(folder + "/scalable.svg", error)) {
        std::fprintf(stderr, "rumble_write_icons: %s\n", error.c_str());
        return 1;
      }
      continue;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (!end || *end != '\0' || size <= 0 || size > app::GameIcon::kMaxSize) {
      std::fprintf(stderr, "rumble_write_icons: '%s' is not an icon size\n", argv[i]);
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::string file = folder + "/" + side + "x" + side + ".png";
    if (!app::GameIcon::WritePng(static_cast<int>(size), file, error)) {
      std::fprintf(stderr, "rumble_write_icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

// Build step of the browser version: writes the numbers the page and its drawing replay share
// with the game, from the game's own headers, so neither side keeps a copy to drift.
// Usage: rumble_write_web_constants FILE   (writes a script that defines RumbleRowConstants)
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/draw/SceneRenderer.h"
#include "app/web/CanvasPainter.h"
#include "app/web/WebFrontEnd.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/Input.h"
#include "platform/resources/ContentParser.h"

namespace {

std::string Constants() {
  using app::WebFrontEnd;
  std::ostringstream js;
  js << "// Written by the build (tools/write_web_constants.cpp) from the game's headers: edit those.\n"
     << "'use strict';\n"
     << "var RumbleRowConstants = Object.freeze({\n"
     << "  canvas: Object.freeze({ width: " << app::SceneRenderer::kCanvasWidth
     << ", height: " << app::SceneRenderer::kCanvasHeight << " }),\n"
     << "  mixerRate: " << platform::AudioMixer::kSampleRate << ",\n"
     << "  streetFileBytes: " << platform::ContentParser::kMaxFileBytes << ",\n"
     << "  mousePointer: " << platform::Input::kMousePointer << ",\n"
     << "  pointerPhase: Object.freeze({ down: " << static_cast<int>(WebFrontEnd::PointerPhase::Down)
     << ", move: " << static_cast<int>(WebFrontEnd::PointerPhase::Move)
     << ", up: " << static_cast<int>(WebFrontEnd::PointerPhase::Up) << " }),\n"
     << "  draw: Object.freeze({";
  const char* separator = " ";
  for (const auto& [name, op] : app::CanvasPainter::kOpNames) {
    js << separator << name << ": " << static_cast<int>(op);
    separator = ", ";
  }
  js << " }),\n});\n";
  return js.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << Constants();
  out.close();
  if (!out) {
    std::fprintf(stderr, "rumble_write_web_constants: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

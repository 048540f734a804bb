#pragma once
#include "app/draw/Painter.h"
#include "app/draw/WorldView.h"

namespace platform {
class BackdropLook;
}

namespace app {

// Paints the stage behind the units: sky, stars and moon, two scrolling skyline layers, the
// sidewalk with its lamps and the street band.
class BackdropDrawer {
 public:
  // How far behind the street's far edge the sidewalk reaches (world units of depth).
  static constexpr float kSidewalkDepth = 1.8f;

  static void Draw(Painter& painter, const platform::BackdropLook& look, const WorldView& view);
};

}  // namespace app

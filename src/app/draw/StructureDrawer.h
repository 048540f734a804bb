#pragma once
#include "app/draw/Painter.h"
#include "app/draw/WorldView.h"

namespace platform {
class BackdropLook;
}

namespace app {

// What stands behind a street that is not city blocks: the docks (cranes over warehouses, stacked
// containers) and the subway (a tiled wall under a tunnel roof, with station panels). Both scroll
// with the look's two skyline layers, so they keep the city's parallax.
class StructureDrawer {
 public:
  static void DrawDocks(Painter& painter, const platform::BackdropLook& look, const WorldView& view, float horizon);
  static void DrawSubway(Painter& painter, const platform::BackdropLook& look, const WorldView& view, float horizon);
};

}  // namespace app

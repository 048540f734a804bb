#pragma once
#include "app/desktop/Painter.h"
#include "app/desktop/WorldView.h"

namespace platform {
class Scene;
}

namespace app {

// Cues that tell the enemies apart and where they come from, drawn over the world: a marker over
// the enemy whose bar the HUD shows, and an arrow at the screen edge for each enemy about to walk
// in from off-screen, on the side it comes from.
class EnemyCueDrawer {
 public:
  // How far past the screen edge (world units) an enemy still gets an arrow.
  static constexpr float kArrowReach = 7.0f;

  struct Drawn {
    int markers = 0;
    int leftArrows = 0;
    int rightArrows = 0;
  };

  static Drawn Draw(Painter& painter, const platform::Scene& scene, const WorldView& view);
};

}  // namespace app

#pragma once
#include "app/draw/Painter.h"
#include "app/draw/WorldView.h"

namespace platform {
class Scene;
}

namespace app {

// Cues that tell the enemies apart, where they come from and what they are about to do, drawn
// over the world: a marker over the enemy whose bar the HUD shows, an arrow at the screen edge
// for each enemy about to walk in from off-screen, on the side it comes from, and a glint on the
// fist (or raised foot) of each enemy winding up a blow, from the wind-up's first frame until the
// blow lands: it opens with a flash and turns from yellow to red as the blow comes.
class EnemyCueDrawer {
 public:
  // How far past the screen edge (world units) an enemy still gets an arrow.
  static constexpr float kArrowReach = 7.0f;

  struct Drawn {
    int markers = 0;
    int leftArrows = 0;
    int rightArrows = 0;
    int windUps = 0;
  };

  static Drawn Draw(Painter& painter, const platform::Scene& scene, const WorldView& view);
};

}  // namespace app

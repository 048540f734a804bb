#pragma once
#include "app/desktop/Painter.h"
#include "app/desktop/WorldView.h"

namespace game {
class EffectVisual;
}
namespace platform {
class PropLook;
}

namespace app {

// Short-lived effects (bursts, rings, sparks, dust, coins) and props (weapons lying in the street,
// pickups, bullets), each drawn as a few flat shapes.
class EffectDrawer {
 public:
  static void DrawEffect(Painter& painter, const game::EffectVisual& effect, const WorldView& view);
  static void DrawProp(Painter& painter, const platform::PropLook& prop, const WorldView& view);
};

}  // namespace app

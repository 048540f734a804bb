#pragma once
#include "app/draw/Painter.h"
#include "app/draw/WorldView.h"

namespace game {
class EffectVisual;
}
#include "platform/render/PropLook.h"

namespace app {

// Short-lived effects (bursts, rings, sparks, dust, coins) and props (weapons lying in the street,
// pickups, bullets), each drawn as a few flat shapes.
class EffectDrawer {
 public:
  static void DrawEffect(Painter& painter, const game::EffectVisual& effect, const WorldView& view);
  static void DrawProp(Painter& painter, const platform::PropLook& prop, const WorldView& view);
  // One prop's shape filling |box|: what the street shows lying down, the menus show as icons.
  static void DrawPropShape(Painter& painter, platform::PropLook::Shape shape, const RectF& box, Color fill, Color ink,
                            float line);
};

}  // namespace app

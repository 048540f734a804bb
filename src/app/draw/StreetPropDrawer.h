#pragma once
#include "app/draw/Painter.h"
#include "app/draw/WorldView.h"

namespace platform {
class BackdropLook;
}

namespace app {

// The authored things of a street: props on the far side of the fight (drawn with the backdrop)
// and the foreground that passes in front of the units, faster than the street, so the fight
// reads as a place seen through posts and pillars.
class StreetPropDrawer {
 public:
  static void DrawProps(Painter& painter, const platform::BackdropLook& look, const WorldView& view);
  static void DrawForeground(Painter& painter, const platform::BackdropLook& look, const WorldView& view);
};

}  // namespace app

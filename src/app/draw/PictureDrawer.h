#pragma once
#include <string>

#include "app/draw/Painter.h"

namespace app {

// The named pictures of the user interface (an Image's sprite), drawn by the code that draws the
// street: a sprite naming a fighter's blueprint is that fighter's portrait (its own head and
// colours); "UI/Icons/<Item>" is the item drawn by the prop shapes on a light disc, its colours
// multiplied by |tint| so a blacked-out or greyed badge reads as such; "Stages/<Name>" is that
// stage's backdrop in miniature.
class PictureDrawer {
 public:
  // False when |sprite| names no picture this drawer knows; the caller marks the shape instead.
  static bool Draw(Painter& painter, const std::string& sprite, const RectF& box, Color tint);
};

}  // namespace app

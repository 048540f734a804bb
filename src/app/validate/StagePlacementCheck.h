#pragma once

namespace platform {
class Scene;
}

namespace app {

// A fight scene against the stage it loads: the fighter's spawn point and every enemy the
// scene places must stand inside the stage's street, or the fight starts with a unit no wall
// holds. Each misplaced object is logged as an error naming it, its position and the limit.
class StagePlacementCheck {
 public:
  // `scene` is built but not woken. A scene that loads no stage is not checked.
  static void Check(const platform::Scene& scene);
};

}  // namespace app

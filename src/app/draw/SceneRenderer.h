#pragma once
#include "app/draw/Painter.h"
#include "app/draw/WorldRenderer.h"

namespace platform {
class Scene;
}

namespace app {

// One picture of a scene: the world, then the user interface over it. Shared by the window and
// the off-screen renderer so a screenshot shows exactly what the window would.
class SceneRenderer {
 public:
  // The canvas every frame is drawn on; the window letterboxes it.
  static constexpr int kCanvasWidth = 1280;
  static constexpr int kCanvasHeight = 720;

  // No scene: an empty dark canvas.
  void Draw(Painter& painter, platform::Scene* scene);
  const WorldRenderer& world() const { return world_; }

 private:
  WorldRenderer world_;
};

}  // namespace app

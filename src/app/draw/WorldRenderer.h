#pragma once
#include "app/draw/Painter.h"
#include "app/draw/WorldView.h"
#include "platform/animation/Pose.h"

namespace platform {
class FigureLook;
class Scene;
class Transform;
}  // namespace platform

namespace app {

// Draws the world of a scene in 2.5D from its camera: the backdrop, shadows on the ground, then
// units (FigureLook), props (PropLook) and effects (EffectVisual) from the furthest depth to the
// nearest, and last the enemy cues (EnemyCueDrawer). Objects without one of these components
// are not drawn.
class WorldRenderer {
 public:
  // Without a camera the view centres on the player (or the origin) at this height and scale.
  static constexpr float kDefaultOrthographicSize = 3.6f;
  static constexpr float kDefaultHeightAboveTarget = 1.6f;

  struct Stats {
    int figures = 0;
    int props = 0;
    int effects = 0;
    int markers = 0;  // over the enemy whose bar shows
    int arrows = 0;   // at the screen edges, for enemies walking in
    int windUps = 0;  // glints on enemies winding up a blow
  };

  void Draw(Painter& painter, platform::Scene& scene);
  const Stats& lastStats() const { return stats_; }

  static WorldView ViewFor(const platform::Scene& scene, int width, int height);
  // +1 facing right, -1 facing left, in between while turning: a unit looks along world +z when
  // facing right (rotated 180° about y it faces left); a negative x scale mirrors it as well.
  static float FacingOf(const platform::Transform& transform);
  // The pose from the Animator on the look's object, its children or its parents.
  static platform::Pose PoseOf(const platform::FigureLook& look);

 private:
  Stats stats_;
};

}  // namespace app

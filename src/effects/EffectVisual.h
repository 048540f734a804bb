#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace game {

// How the renderer draws an effect: a simple animated shape at the effect's position. The
// shape plays over `lifetime` seconds from each activation; switching the effect off is the
// job of its SelfDestruct / destroyMe.
class EffectVisual : public platform::Component {
 public:
  // Flash tints the whole screen; Aura flickers round a unit's body (size: the body's height).
  enum class Shape { Burst, Ring, Spark, Dust, Coin, Flash, Aura };

  Shape shape = Shape::Burst;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA, 0..1
  float size = 0.5f;                        // world units at the start
  float endSize = 1.0f;                     // world units when the shape has played out
  float lifetime = 0.4f;                    // seconds
  float rise = 0.0f;                        // world units per second upwards (coins pop up)
  int count = 6;                            // rays, sparks or puffs, where the shape has several

  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;

  // Seconds of game time since the effect was switched on.
  float Age() const;
  // 0 at activation, 1 once `lifetime` has passed.
  float Progress() const;
  float CurrentSize() const;
  // Fades out over the second half of the lifetime.
  float Alpha() const;
  // Where to draw: the effect's position plus the distance it has risen.
  glm::vec3 DrawPosition() const;

 private:
  double enabledAt_ = 0.0;
};

}  // namespace game

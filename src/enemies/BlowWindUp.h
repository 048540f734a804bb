#pragma once
#include "combat/DIRECTION.h"

namespace platform {
class AnimatorController;
}

namespace game {

// An enemy blow as a person sees it coming: when the wind-up began, when the blow can first
// land, and how far its hit box reaches. EnemyActions::WindingUp() hands one out while it lasts.
struct BlowWindUp {
  // Under this between the first sign of a blow and its hit, a person cannot answer it.
  static constexpr float kFloor = 0.40f;

  float startTime = 0.0f;   // game time the wind-up began
  float hitTime = 0.0f;     // game time the blow can first land
  float reachAhead = 0.0f;  // along x, in front of the enemy, to the far edge of the hit box
  float reachDepth = 0.0f;  // along depth, to either side of the enemy
  float height = 0.0f;      // of the hit box's centre above the enemy's feet
  DIRECTION facing = DIRECTION::Right;

  // 0 when the wind-up begins, 1 when the blow can land.
  float Progress(float now) const;

  // Seconds from an attack's trigger to the hit frame of the clip it plays; negative when no
  // state plays on that trigger or its clip never strikes.
  static double Seconds(const platform::AnimatorController& controller, int triggerId);
};

}  // namespace game

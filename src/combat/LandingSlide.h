#pragma once
#include <functional>

#include "platform/Coroutine.h"
#include "platform/Math.h"

namespace game {

// The skid after a knockdown lands, shared by the fighter and the enemies: the landing's speed
// along the ground fades to rest over kSeconds while gravity keeps the unit on the ground.
class LandingSlide {
 public:
  static constexpr float kSeconds = 0.5f;

  // What the fade is stepped by. The fighter's slide has always stepped each frame and an
  // enemy's each physics step: at 60 frames to 50 steps a second they sample the fade
  // differently, and every recorded fight depends on both as they are.
  enum class Clock { Frame, PhysicsStep };

  Clock clock = Clock::PhysicsStep;
  std::function<platform::Vector3()> velocity;          // the body's, now
  std::function<void(const platform::Vector3&)> steer;  // the velocity of the next physics step

  // Runs the slide from the body's velocity at landing; `gravity` is the scene's, along y.
  // Ends with the unit at rest.
  platform::Coroutine Slide(float gravity) const;
};

}  // namespace game

#include "combat/LandingSlide.h"

#include "platform/Time.h"

namespace game {

using platform::Vector3;

platform::Coroutine LandingSlide::Slide(float gravity) const {
  const Vector3 landing = velocity();
  const float gravityStep = gravity * platform::Time::fixedDeltaTime();
  // deltaTime reads the physics step inside one, so either clock fades over kSeconds.
  for (float t = 0.0f; t < 1.0f; t += platform::Time::deltaTime() / kSeconds) {
    const float vy = velocity().y;
    steer(platform::math::Lerp(Vector3(landing.x, vy + gravityStep, landing.z), Vector3(0.0f, vy, 0.0f), t));
    if (clock == Clock::Frame) {
      co_await platform::NextFrame{};
    } else {
      co_await platform::NextFixedUpdate{};
    }
  }
  steer(Vector3(0.0f));
}

}  // namespace game

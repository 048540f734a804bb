#include "combat/KnockdownFlight.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace game {

platform::Coroutine KnockdownFlight::Fly(platform::Vector3 velocity) const {
  const float deadline = platform::Time::time() + kMaxSeconds;
  while (isGrounded() && !TimeIsUp(deadline)) {
    launch(velocity);
    co_await platform::NextFixedUpdate{};
  }
  while (verticalSpeed() >= 0.0f && !TimeIsUp(deadline)) co_await platform::NextFixedUpdate{};
  onApex();
  while (!isGrounded() && !TimeIsUp(deadline)) co_await platform::NextFixedUpdate{};
  if (TimeIsUp(deadline)) {
    platform::Log::Warning("KnockdownFlight: " + unitName + " did not land within " +
                           std::to_string(static_cast<int>(kMaxSeconds)) +
                           " s of being knocked down; it lies down where it is");
  }
}

bool KnockdownFlight::TimeIsUp(float deadline) const { return platform::Time::time() >= deadline; }

}  // namespace game

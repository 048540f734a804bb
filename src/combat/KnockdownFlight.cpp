#include "combat/KnockdownFlight.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"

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

void KnockdownFlight::ReadLaunch(platform::FieldReader& fields, float& upForce, float& backForce) {
  // An up-force of 0 never leaves the ground: every knockdown would hang for the time cap and
  // end with its warning instead of a fall.
  fields.Read("KnockdownUpForce", upForce, platform::Range::Positive());
  fields.Read("KnockbackForce", backForce, platform::Range::NotNegative());
}

bool KnockdownFlight::TimeIsUp(float deadline) const { return platform::Time::time() >= deadline; }

}  // namespace game

#pragma once
#include <functional>
#include <string>

#include "platform/Coroutine.h"
#include "platform/Math.h"

namespace platform {
class FieldReader;
}  // namespace platform

namespace game {

// The airborne part of a knockdown, shared by the fighter and the enemies: launched while on the
// ground, rising to the apex, falling until it lands. What comes after landing differs between
// them and stays with each. A unit that cannot come down (no up-force, no gravity, caught on a
// ledge) ends its flight by the time cap, so it never stays knocked down for good.
class KnockdownFlight {
 public:
  static constexpr float kMaxSeconds = 3.0f;

  std::string unitName;  // for the log line when the cap ends a flight
  std::function<bool()> isGrounded;
  std::function<float()> verticalSpeed;
  std::function<void(const platform::Vector3&)> launch;  // the velocity of the next physics step
  std::function<void()> onApex;                          // falls from here on

  // Runs the flight with `velocity` as the launch: back from the inflictor and up.
  platform::Coroutine Fly(platform::Vector3 velocity) const;

  // The launch as a unit's blueprint authors it, "KnockdownUpForce" and "KnockbackForce".
  static void ReadLaunch(platform::FieldReader& fields, float& upForce, float& backForce);

 private:
  bool TimeIsUp(float deadline) const;
};

}  // namespace game

#pragma once
#include "platform/input/Haptics.h"

namespace game {

// The moments the fighter's pad rumbles (and a phone vibrates), unless the player turned it off
// in the settings.
namespace Rumble {

inline constexpr platform::HapticPulse kHitTaken{0.35f, 0.55f, 0.15f};
inline constexpr platform::HapticPulse kKnockdown{0.9f, 0.6f, 0.35f};
inline constexpr platform::HapticPulse kSpecial{0.6f, 1.0f, 0.25f};

void Pulse(const platform::HapticPulse& pulse);

}  // namespace Rumble
}  // namespace game

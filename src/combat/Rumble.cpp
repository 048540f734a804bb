/*
 * Passes a pulse to the haptics only while the player's current preferences allow rumble.
 */
#include "combat/Rumble.h"

#include "progress/PlayerPreferences.h"

namespace game::Rumble {

void Pulse(const platform::HapticPulse& pulse) {
  if (PlayerPreferences::Current().rumble) platform::Haptics::Request(pulse);
}

}  // namespace game::Rumble

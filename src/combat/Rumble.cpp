#include "combat/Rumble.h"

#include "progress/PlayerSettings.h"

namespace game::Rumble {

void Pulse(const platform::HapticPulse& pulse) {
  if (PlayerSettings::Current().rumble) platform::Haptics::Request(pulse);
}

}  // namespace game::Rumble

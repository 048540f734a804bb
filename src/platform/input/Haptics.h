#pragma once
#include "platform/Event.h"

namespace platform {

// A short buzz the game asks for: a pad's two motors (the heavy low one, the light high one)
// and for how long. A phone has one motor and takes the stronger of the two.
struct HapticPulse {
  float low = 0.0f;   // 0..1
  float high = 0.0f;  // 0..1
  float seconds = 0.0f;
};

// The game raises pulses; each front end serves them with what its devices have (a pad's
// rumble, a phone's vibration) and drops them where there is nothing to buzz.
class Haptics {
 public:
  static inline Event<HapticPulse> OnPulse;

  static void Request(const HapticPulse& pulse) { OnPulse.Raise(pulse); }
  static void ResetStatics() { OnPulse.Reset(); }
};

}  // namespace platform

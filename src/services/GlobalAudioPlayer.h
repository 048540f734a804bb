#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace game {

class AudioPlayer;

// Where everyone plays sounds by name. The level's audio player registers itself here in its
// Init; until then, and once it is gone with its scene, every call does nothing.
class GlobalAudioPlayer {
 public:
  static inline platform::WeakRef<AudioPlayer> audioPlayer;

  static void PlaySFX(const std::string& sfxName);
  // The game has no positional sound: the same as PlaySFX.
  static void PlaySFXAtPosition(const std::string& sfxName, const platform::Vector3& position);

  static void ResetStatics();
};

}  // namespace game

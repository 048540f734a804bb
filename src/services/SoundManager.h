#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "progress/Options.h"

namespace game {

class OptionRepository;

// The player's two audio switches, loaded from the stored options. Turning music off and on
// stops and restarts the level's theme at once; the sound switch is read at every effect.
// Storing the switches is the options window's job (through CurrentOptions).
class SoundManager : public platform::Component {
 public:
  // The scene's manager (searched once and cached while it lives), or null.
  static SoundManager* Instance();

  void Init(std::shared_ptr<OptionRepository> optionRepository);

  bool MusicActive() const { return musicActive_; }
  void SetMusicActive(bool value);
  bool SoundActive() const { return soundActive_; }
  void SetSoundActive(bool value) { soundActive_ = value; }
  // The stored record with both switches written back into it as 1 or 0.
  const Options& CurrentOptions();

  static void ResetStatics() { instance_ = nullptr; }

 private:
  void UpdateCurrentOptions();

  bool musicActive_ = true;
  bool soundActive_ = true;
  Options currentOptions_;
  static inline platform::WeakRef<SoundManager> instance_;
};

}  // namespace game

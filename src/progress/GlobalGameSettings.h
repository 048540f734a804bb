#pragma once
#include <memory>
#include <string>

#include "platform/resources/Prefab.h"

namespace game {

// The fighter chosen in the character shop and the street chosen in the street select (a
// `Stages/` name; empty: the fight scene's own); both survive scene changes.
struct GlobalGameSettings {
  static inline std::shared_ptr<const platform::Prefab> Player1Prefab;
  static inline std::string StageToLoad;
  // The command line named StageToLoad: it may be played this run whether it is open or not.
  static inline bool StageGivenForRun = false;
  static void ResetStatics() {
    Player1Prefab.reset();
    StageToLoad.clear();
    StageGivenForRun = false;
  }
};

}  // namespace game

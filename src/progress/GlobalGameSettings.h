#pragma once
#include <memory>

#include "platform/resources/Prefab.h"

namespace game {

// The fighter chosen in the character shop; survives scene changes.
struct GlobalGameSettings {
  static inline std::shared_ptr<const platform::Prefab> Player1Prefab;
  static void ResetStatics() { Player1Prefab.reset(); }
};

}  // namespace game

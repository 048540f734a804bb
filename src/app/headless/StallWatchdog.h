#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "app/headless/KeptLookup.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game {
class MyGameManager;
}

namespace app {

// Watches a fight for a wave that has stopped moving: kQuietLimit game seconds of a wave in which
// no blow lands either way (the fighter's on an enemy, an enemy's on the fighter). Such a wave
// would never end on its own; the watchdog logs it once, with the seed, the wave, the fighter's
// and every living enemy's position and state, so that it can be replayed and mended.
class StallWatchdog {
 public:
  static constexpr float kQuietLimit = 60.0f;

  explicit StallWatchdog(std::optional<unsigned> seed = std::nullopt) : seed_(seed) {}
  // Starts hearing blows.
  void Start();
  // Once a frame, after it ran: true on the frame a stall is found. The clock starts again with
  // each wave and each blow; out of a fight (menus, a fallen fighter, a cleared street) it rests.
  bool Watch(const platform::Scene* scene, float dt);
  int stalls() const { return stalls_; }
  // The log line of the last stall found; empty before any.
  const std::string& lastReport() const { return lastReport_; }

 private:
  void NoteHealth(float fraction, platform::GameObject* unit);
  std::string Report(const platform::Scene& scene, int wave) const;

  std::optional<unsigned> seed_;
  KeptLookup<game::MyGameManager> manager_;  // the scene's active one
  platform::Subscription healthHeard_;
  platform::Subscription deathsHeard_;
  // Each unit's health as last announced: a fall is a blow that landed.
  std::unordered_map<const platform::GameObject*, float> health_;
  bool blowLanded_ = false;
  int wave_ = -1;
  float quiet_ = 0.0f;
  bool reported_ = false;
  int stalls_ = 0;
  std::string lastReport_;
};

}  // namespace app

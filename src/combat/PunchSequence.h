#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "combat/SpecialMove.h"
#include "platform/Coroutine.h"
#include "platform/resources/Prefab.h"

namespace game {

// The one kind of special move: turns the fighter, locks the player's input, makes the fighter
// invulnerable, then presses `attackType` for the player `moveCount` times at a fixed rhythm,
// so the ordinary attack selection and combo chain perform the blows. The whole move lasts
// kStartDelay + moveCount * kPressInterval seconds.
class PunchSequence : public SpecialMove {
 public:
  static constexpr float kStartDelay = 0.25f;
  static constexpr float kPressInterval = 0.15f;
  static constexpr float kFlashSeconds = 0.6f;  // the start flash outlives its own fade

  std::int32_t moveCount = 3;
  std::string attackType = "Punch";
  // Its own look, so it never reads as an ordinary combo: a flash where it starts, an aura on
  // the fighter while it lasts, and a wind-up pose before the first blow.
  std::shared_ptr<const platform::Prefab> flashPrefab;
  std::shared_ptr<const platform::Prefab> auraPrefab;
  std::string startAnimation;

  void Deserialize(platform::FieldReader& fields) override;
  // A move cut short (its object switched off) still gives control back.
  void OnDisable() override;

  void Init(PlayerCombat* combat, PlayerMovement* movement, InputManager* input, HealthSystem* health) override;
  void Execute(const std::string& action, ResponseCallback callback) override;

  bool IsRunning() const { return running_; }

 private:
  platform::Coroutine Sequence();
  void ShowItsLook();
  // Invulnerability off, input unlocked, the control answered.
  void Finish();

  platform::CoroutineId sequence_ = 0;
  bool running_ = false;
};

}  // namespace game

#pragma once
#include <cstdint>
#include <string>

#include "combat/SpecialMove.h"
#include "platform/Coroutine.h"

namespace game {

// The one kind of special move: turns the fighter, locks the player's input, makes the fighter
// invulnerable, then presses `attackType` for the player `moveCount` times at a fixed rhythm,
// so the ordinary attack selection and combo chain perform the blows. The whole move lasts
// kStartDelay + moveCount * kPressInterval seconds.
class PunchSequence : public SpecialMove {
 public:
  static constexpr float kStartDelay = 0.25f;
  static constexpr float kPressInterval = 0.15f;

  std::int32_t moveCount = 3;
  std::string attackType = "Punch";

  void Deserialize(platform::FieldReader& fields) override;
  // A move cut short (its object switched off) still gives control back.
  void OnDisable() override;

  void Init(PlayerCombat* combat, PlayerMovement* movement, InputManager* input, HealthSystem* health) override;
  void Execute(const std::string& action, ResponseCallback callback) override;

  bool IsRunning() const { return running_; }

 private:
  platform::Coroutine Sequence();
  // Invulnerability off, input unlocked, the control answered.
  void Finish();

  platform::CoroutineId sequence_ = 0;
  bool running_ = false;
};

}  // namespace game

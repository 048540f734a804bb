#include "combat/PunchSequence.h"

#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/PlayerCombat.h"
#include "combat/PlayerMovement.h"
#include "combat/Rumble.h"
#include "combat/UnitAnimator.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"

namespace game {

void PunchSequence::Deserialize(platform::FieldReader& fields) {
  SpecialMove::Deserialize(fields);
  fields.Read("moveCount", moveCount, platform::Range::NotNegative());
  fields.Read("attackType", attackType);
  fields.ReadPrefab("flashPrefab", flashPrefab);
  fields.ReadPrefab("auraPrefab", auraPrefab);
  fields.Read("startAnimation", startAnimation);
}

void PunchSequence::Init(PlayerCombat* combat, PlayerMovement* movement, InputManager* input, HealthSystem* health) {
  playerCombat = combat;
  playerMovement = movement;
  inputManager = input;
  healthSystem = health;
}

void PunchSequence::Execute(const std::string& action, ResponseCallback callback) {
  // Input is locked while a move runs, so a second one only comes from code; the newer one
  // takes over rather than letting the older one unlock input in the middle of it.
  if (running_) StopCoroutine(sequence_);
  SpecialMove::Execute(action, std::move(callback));
  if (InputManager* input = inputManager.get()) input->Lock();
  if (HealthSystem* health = healthSystem.get()) health->BecomeInvulnerable();
  running_ = true;
  sequence_ = StartCoroutine(Sequence());
  if (sequence_ == 0) {
    platform::Log::Warning("PunchSequence: \"" + specialMoveName + "\" sits on an inactive object on " +
                           gameObject().name() + " and cannot run");
    Finish();
    return;
  }
  ShowItsLook();
  Rumble::Pulse(Rumble::kSpecial);
}

void PunchSequence::ShowItsLook() {
  PlayerCombat* combat = playerCombat.get();
  if (!combat) return;
  platform::Transform& fighter = combat->transform();
  if (flashPrefab) {
    scene().Destroy(scene().Instantiate(*flashPrefab, fighter.position(), platform::math::Identity()), kFlashSeconds);
  }
  if (auraPrefab) {
    const float length = kStartDelay + static_cast<float>(moveCount) * kPressInterval;
    scene().Destroy(scene().Instantiate(*auraPrefab, fighter.position(), platform::math::Identity(), &fighter), length);
  }
  if (!startAnimation.empty() && combat->unitAnimator) combat->unitAnimator->SetAnimatorTrigger(startAnimation);
}

platform::Coroutine PunchSequence::Sequence() {
  // Every wait is counted from the start of the move rather than from the frame the last one
  // ended in, so the move lasts its stated length at any frame rate.
  const double start = platform::Time::timeAsDouble();
  const auto until = [](double moment) {
    return platform::WaitUntil{[moment] { return platform::Time::timeAsDouble() >= moment; }};
  };
  if (PlayerMovement* movement = playerMovement.get()) movement->SetDirection(playerBodyDirection);
  if (PlayerCombat* combat = playerCombat.get()) combat->UpdateDirection(playerBodyDirection);
  co_await until(start + kStartDelay);
  for (std::int32_t i = 0; i < moveCount; ++i) {
    // Straight to the combat logic: the locked input manager would drop it.
    if (PlayerCombat* combat = playerCombat.get()) combat->OnInputEvent(attackType, BUTTONSTATE::PRESS, {});
    co_await until(start + kStartDelay + (i + 1) * static_cast<double>(kPressInterval));
  }
  Finish();
}

void PunchSequence::Finish() {
  running_ = false;
  sequence_ = 0;
  if (HealthSystem* health = healthSystem.get()) health->BecomeVulnerable();
  if (InputManager* input = inputManager.get()) input->Unlock();
  OnSpecialMoveHasEnded();
}

void PunchSequence::OnDisable() {
  if (running_) Finish();
}

}  // namespace game

#pragma once
#include "platform/animation/StateMachineBehaviour.h"

namespace game {

// Attached to animation states by the controllers: with NotifyAnimatorOnFinish set, leaving the
// state calls "Ready" on the animator's object (on the fighter that reaches PlayerCombat.Ready).
class StateMachineFunctions : public platform::StateMachineBehaviour {
 public:
  bool NotifyAnimatorOnFinish = false;

  void Deserialize(platform::FieldReader& fields) override;
  void OnStateExit(platform::Animator& animator) override;
};

}  // namespace game

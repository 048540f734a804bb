#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace platform {

void AnimationSystem::FrameStep(float dt) {
  // Clip events run game code that may enable or disable animators; step a snapshot and skip
  // whichever left the system meanwhile.
  const std::vector<Animator*> snapshot = animators_;
  for (Animator* animator : snapshot) {
    if (animator->system_ == this) animator->Step(dt);
  }
}

void AnimationSystem::OnObjectDestroyed(GameObject& object) {
  for (Animator* animator : object.GetComponents<Animator>()) Remove(*animator);
}

void AnimationSystem::Add(Animator& animator) {
  if (animator.system_ == this) return;
  animator.system_ = this;
  animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  if (animator.system_ != this) return;
  animator.system_ = nullptr;
  std::erase(animators_, &animator);
}

}  // namespace platform

#pragma once
#include <vector>

#include "platform/SceneSystem.h"

namespace platform {

class Animator;
class Scene;

// Steps every enabled Animator of a scene once a frame, after Update and before OnAnimatorMove.
class AnimationSystem : public SceneSystem {
 public:
  // Made from its scene, as every scene system is; it needs nothing of it.
  explicit AnimationSystem(Scene&) {}

  void FrameStep(float dt) override;
  void OnObjectDestroyed(GameObject& object) override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  const std::vector<Animator*>& animators() const { return animators_; }

 private:
  std::vector<Animator*> animators_;
};

}  // namespace platform

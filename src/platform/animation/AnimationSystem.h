#pragma once
#include <vector>

#include "platform/SceneSystem.h"

namespace platform {

class Animator;
class Scene;

// Steps every enabled Animator of a scene once a frame, after Update and before OnAnimatorMove.
class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Scene& scene) : scene_(&scene) {}

  void FrameStep(float dt) override;
  void OnObjectDestroyed(GameObject& object) override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  const std::vector<Animator*>& animators() const { return animators_; }

 private:
  Scene* scene_;
  std::vector<Animator*> animators_;
};

}  // namespace platform

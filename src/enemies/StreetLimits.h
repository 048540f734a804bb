#pragma once
#include "platform/SceneSystem.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game {

class Stage;

// Keeps the fighter and every enemy inside the stage's street after each physics step. A jump,
// a knockdown flight or a shove from the bodies around can carry a unit over an end wall or
// through it; out there it falls for ever, or lies where no blow reaches it and the wave never
// ends. The walls stay for the look and the probes; this is the guarantee.
class StreetLimits : public platform::SceneSystem {
 public:
  explicit StreetLimits(platform::Scene& scene) : scene_(&scene) {}

  void Bind(const Stage* stage) { stage_ = stage; }
  void Unbind(const Stage* stage);
  void FixedStep(float dt) override;

 private:
  void KeepInside(platform::GameObject& unit) const;

  platform::Scene* scene_;
  const Stage* stage_ = nullptr;
};

}  // namespace game

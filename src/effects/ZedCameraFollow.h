#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace game {

// Keeps the camera on the fighter along the stage, easing in X and Y at a fixed depth.
class ZedCameraFollow : public platform::Component {
 public:
  platform::WeakRef<platform::GameObject> target;
  float DampX = 3.0f;
  float DampY = 2.0f;
  float heightOffset = 0.0f;
  float distanceOffset = 0.0f;
  // How much of the fighter's rise the camera follows: 1 all of it, 0 none (the street stays
  // put while the fighter jumps or flies from a knockdown).
  float verticalFollow = 1.0f;

  platform::Vector3 middlePosition{0.0f};
  float currentX = 0.0f;
  float currentY = 0.0f;
  bool firstFrameActive = true;

  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;
  void LateUpdate() override;
};

}  // namespace game

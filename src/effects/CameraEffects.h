#pragma once
#include "platform/Component.h"

namespace game {

class CamShake;

// What gameplay code may ask of the camera.
class CameraEffects : public platform::Component {
 public:
  CamShake* shakeEffect = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void Shake(float intensity);
};

}  // namespace game

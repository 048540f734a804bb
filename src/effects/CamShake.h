#pragma once
#include "effects/KeyframeCurve.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace game {

// Sits on the shaking part of the camera rig, whose local position is zero at rest.
class CamShake : public platform::Component {
 public:
  KeyframeCurve camShakeY;
  KeyframeCurve camShakeX;
  KeyframeCurve camShakeZ;
  float multiplier = 1.0f;
  bool randomize = false;
  // The curves are read from 0 to `time`, and a shake lasts time × time seconds.
  float time = 0.5f;

  void Deserialize(platform::FieldReader& fields) override;

  // Starts another shake; running ones go on.
  void Shake(float intensity);
  int getRandomValue() const;

 private:
  platform::Coroutine ShakeSequence(float scale);
};

}  // namespace game

#include "effects/CamShake.h"

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/resources/FieldReader.h"
#include "progress/PlayerPreferences.h"

namespace game {

void CamShake::Deserialize(platform::FieldReader& fields) {
  KeyframeCurve::Read(fields, "camShakeY", camShakeY);
  KeyframeCurve::Read(fields, "camShakeX", camShakeX);
  KeyframeCurve::Read(fields, "camShakeZ", camShakeZ);
  fields.Read("multiplier", multiplier);
  fields.Read("randomize", randomize);
  fields.Read("time", time);
}

void CamShake::Shake(float intensity) {
  // Some players get queasy from a shaking screen: the option turns every shake off.
  if (!PlayerPreferences::Current().screenShake) return;
  StartCoroutine(ShakeSequence(intensity));
}

int CamShake::getRandomValue() const { return platform::Random::Range(0, 2) == 0 ? -1 : 1; }

platform::Coroutine CamShake::ShakeSequence(float scale) {
  const platform::Vector3 sign(getRandomValue(), getRandomValue(), getRandomValue());
  scale *= multiplier;
  float u = 0.0f;
  // With `time` at 0 or below the loop never runs: no shake rather than a division by zero.
  while (u < time) {
    platform::Vector3 offset(camShakeX.Evaluate(u) * scale, camShakeY.Evaluate(u) * scale,
                             camShakeZ.Evaluate(u) * scale);
    if (randomize) offset *= sign;
    transform().SetLocalPosition(offset);
    u += platform::Time::deltaTime() / time;
    co_await platform::NextFrame{};
  }
  transform().SetLocalPosition(platform::Vector3(0.0f));
}

}  // namespace game

/*
 * Passes shake requests on to the CamShake named in content; with none assigned, a request does
 * nothing.
 */
#include "effects/CameraEffects.h"

#include "effects/CamShake.h"
#include "platform/resources/FieldReader.h"

namespace game {

void CameraEffects::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("shakeEffect", shakeEffect); }

void CameraEffects::Shake(float intensity) {
  if (shakeEffect) shakeEffect->Shake(intensity);
}

}  // namespace game

#include "effects/ZedCameraFollow.h"

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"

namespace game {

void ZedCameraFollow::Deserialize(platform::FieldReader& fields) {
  fields.Read("DampX", DampX);
  fields.Read("DampY", DampY);
  fields.Read("heightOffset", heightOffset);
  fields.Read("distanceOffset", distanceOffset);
  fields.Read("verticalFollow", verticalFollow, platform::Range::Between(0.0, 1.0));
}

void ZedCameraFollow::Start() {
  // Looked up once: a fighter spawned later is not picked up.
  target = scene().FindGameObjectWithTag("Player");
  firstFrameActive = true;
}

// After Update and root motion, so the camera sees where the fighter ends the frame.
void ZedCameraFollow::LateUpdate() {
  if (!target) return;
  const float t = platform::Time::deltaTime();
  middlePosition = target->transform().position();
  middlePosition.y *= verticalFollow;
  const platform::Vector3 camera = transform().position();
  if (firstFrameActive) {
    currentX = middlePosition.x;
    currentY = middlePosition.y - heightOffset;
    firstFrameActive = false;
  } else {
    currentX = platform::math::Lerp(camera.x, middlePosition.x, DampX * t);
    currentY = platform::math::Lerp(camera.y, middlePosition.y - heightOffset, DampY * t);
  }
  transform().SetPosition(platform::Vector3(currentX, currentY, distanceOffset));
}

}  // namespace game

/*
 * Reads the camera's half view height, which must be positive, and looks up the main camera afresh
 * on each call, so a scene change or a disabled camera takes effect at once.
 */
#include "platform/Camera.h"

#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/resources/FieldReader.h"

namespace platform {

void Camera::Deserialize(FieldReader& fields) { fields.Read("orthographicSize", orthographicSize, Range::Positive()); }

Vector3 Camera::position() const { return transform().position(); }

Camera* Camera::main() {
  Scene* scene = SceneManager::ActiveScene();
  if (!scene) return nullptr;
  for (Camera* camera : scene->FindObjectsOfType<Camera>()) {
    if (camera->enabled()) return camera;
  }
  return nullptr;
}

}  // namespace platform

#pragma once

namespace platform {

class GameObject;

// A per-scene service stepped by the frame loop (physics, animation).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Inside each fixed step, after FixedUpdate and the sequences waiting for it.
  virtual void FixedStep(float dt) {}
  // Once a frame, after Update, sequences and invokes, before LateUpdate.
  virtual void FrameStep(float dt) {}
  // Before an object is freed at the end of the frame; drop any pointer to it.
  virtual void OnObjectDestroyed(GameObject& object) {}
  // Right after the object's layer changed.
  virtual void OnLayerChanged(GameObject& object) {}
  // Right after the object was moved under another parent (or none).
  virtual void OnParentChanged(GameObject& object) {}
};

}  // namespace platform

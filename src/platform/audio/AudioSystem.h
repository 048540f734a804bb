#pragma once
#include "platform/SceneSystem.h"

namespace platform {

class Scene;

// Moves the audio output on once a frame in real time, so sounds go on during a pause (time
// scale 0) just as they would on a device. Created by the first AudioSource of a scene.
class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene&) {}
  void FrameStep(float dt) override;
};

}  // namespace platform

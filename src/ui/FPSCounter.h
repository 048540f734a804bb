#pragma once
#include "platform/Component.h"

namespace platform {
class Text;
}

namespace game {

// The frame-rate counter display: a label showing the frames drawn per second, refreshed a few
// times a second. It reads the settings record itself and removes itself when it starts unless
// `showFPSCounter` is on there.
class FPSCounter : public platform::Component {
 public:
  static constexpr float kRefreshSeconds = 0.5f;

  platform::Text* label = nullptr;  // authored, else the label on the same object

  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;
  void Update() override;

  int framesPerSecond() const { return framesPerSecond_; }

 private:
  int frames_ = 0;
  float elapsed_ = 0.0f;
  int framesPerSecond_ = 0;
};

}  // namespace game

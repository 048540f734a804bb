#pragma once
#include "platform/Component.h"

namespace platform {
class Text;
}

namespace game {

// The pause screen's captions, translated each time the screen is shown.
class UIPauseText : public platform::Component {
 public:
  platform::Text* pauseText = nullptr;
  platform::Text* resumeText = nullptr;
  platform::Text* mainMenuText = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
};

}  // namespace game

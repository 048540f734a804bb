#pragma once
#include <string>

#include "platform/Component.h"

namespace platform {
class Text;
}

namespace game {

// Base of every window: shows and hides its root, writes labels. Missing parts are skipped.
class GameWindow : public platform::Component {
 public:
  platform::GameObject* window = nullptr;

  GameWindow();
  void Deserialize(platform::FieldReader& fields) override;

  void ShowWindow();
  void HideWindow();
  void SetTextField(platform::Text* label, const std::string& textMessage);
};

}  // namespace game

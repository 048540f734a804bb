#pragma once
#include <string>

#include "platform/Component.h"

namespace platform {
class Text;
}

namespace game {

// A caption that translates itself each time it becomes active: the label on the same object
// (or `label`) shows the text of `key` from the labels, or from the character texts.
class LocalizedText : public platform::Component {
 public:
  std::string key;
  bool characters = false;
  platform::Text* label = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  virtual void Refresh();
};

}  // namespace game

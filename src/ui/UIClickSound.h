#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace game {

// Every press of a menu button makes a short click, through the game's sound switch. One per
// user interface, on its root.
class UIClickSound : public platform::Component {
 public:
  static constexpr const char* kDefaultSound = "ButtonClick";

  std::string clickSound = kDefaultSound;

  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Subscription presses_;
};

}  // namespace game

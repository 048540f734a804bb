#pragma once
#include "platform/Component.h"

namespace game {

// Notes in the log how long the application ran.
class SaveOnQuit : public platform::Component {
 public:
  void OnApplicationQuit() override;
};

}  // namespace game

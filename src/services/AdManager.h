#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// The level's ads manager: initialises the ads service, not in test mode, when it starts.
class AdManager : public platform::Component {
 public:
  // Empty (the default) means the build's identifier; the id is a build setting, so the
  // shipped resource leaves it empty.
  std::string gameID;

  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;
};

}  // namespace game

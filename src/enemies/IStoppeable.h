#pragma once
#include "platform/Component.h"

namespace game {

// Anything that can be frozen on command; the pools freeze what they hold when the player dies.
class IStoppeable : public platform::Component {
 public:
  virtual void Stop() {}
};

}  // namespace game

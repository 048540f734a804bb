#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace game {

// A health refill lying in the street, left by a defeated enemy. The fighter walking over it
// gets health back (not when already full, so it waits for when it is needed); it is gone after
// `lifetime` seconds either way.
class HealthPickup : public platform::Component {
 public:
  int healAmount = 10;
  float pickUpRange = 0.6f;
  float lifetime = 12.0f;
  std::string SFX;

  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;
  void Update() override;

 private:
  platform::WeakRef<platform::GameObject> player_;
};

}  // namespace game

#pragma once

namespace game {

// The defend stamina: drained while blocking, refilled otherwise, never outside 0..maximum.
class Stamina {
 public:
  float maximumValue = 0.0f;
  float currentValue = 0.0f;

  explicit Stamina(float maximum) : maximumValue(maximum), currentValue(maximum) {}

  // Both take the size of the change; its sign does not matter.
  void Decrease(float value);
  void Increase(float value);
};

}  // namespace game

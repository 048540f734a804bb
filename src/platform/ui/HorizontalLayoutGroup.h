#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

// Lays out active children side by side, centred in its own rect, in order: a row of buttons
// stays centred when one of them is switched off. Only x is placed; each keeps its own y.
class HorizontalLayoutGroup : public Component {
 public:
  std::vector<std::string> arrange;  // names of the children in the row; empty: every child
  float spacing = 0.0f;

  void Deserialize(FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();

 private:
  std::vector<Transform*> Row() const;
};

}  // namespace platform

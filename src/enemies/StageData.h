#pragma once
#include <string>

#include "platform/resources/Asset.h"

namespace game {

// A stage as authored: its picture, its name and where along X enemies may be placed.
class StageData : public platform::Asset {
 public:
  std::string stageSprite;
  std::string stageName;
  float leftBoundary = 0.0f;
  float rightBoundary = 0.0f;

  void Deserialize(platform::FieldReader& fields) override;

  float LeftBoundary() const { return leftBoundary; }
  void SetLeftBoundary(float value) { leftBoundary = value; }
  float RightBoundary() const { return rightBoundary; }
  void SetRightBoundary(float value) { rightBoundary = value; }
};

}  // namespace game

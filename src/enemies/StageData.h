#pragma once
#include <memory>
#include <string>

#include "enemies/EnemyWaveData.h"
#include "platform/resources/Asset.h"

namespace game {

// A stage as authored: its picture, its name, where along X enemies may be placed and the wave
// table fought there (none: the wave system keeps the table it was authored with).
class StageData : public platform::Asset {
 public:
  std::string stageSprite;
  std::string stageName;
  float leftBoundary = 0.0f;
  float rightBoundary = 0.0f;
  std::shared_ptr<EnemyWaveData> waveData;

  void Deserialize(platform::FieldReader& fields) override;

  float LeftBoundary() const { return leftBoundary; }
  void SetLeftBoundary(float value) { leftBoundary = value; }
  float RightBoundary() const { return rightBoundary; }
  void SetRightBoundary(float value) { rightBoundary = value; }
};

}  // namespace game

#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "enemies/EnemyWaveData.h"
#include "platform/resources/Asset.h"

namespace game {

// A stage as authored: its picture, its name, where along X enemies may be placed, the street
// itself (its end walls along X and its depth band along Z), which nothing leaves, and the wave
// table fought there (none: the wave system keeps the table it was authored with).
class StageData : public platform::Asset {
 public:
  std::string stageSprite;
  std::string stageName;
  float leftBoundary = 0.0f;
  float rightBoundary = 0.0f;
  std::shared_ptr<EnemyWaveData> waveData;
  // Absent ends are the placement limits; an absent depth band is unbounded.
  std::optional<float> streetLeft;
  std::optional<float> streetRight;
  float streetNear = -std::numeric_limits<float>::infinity();
  float streetFar = std::numeric_limits<float>::infinity();

  void Deserialize(platform::FieldReader& fields) override;

  float LeftBoundary() const { return leftBoundary; }
  void SetLeftBoundary(float value) { leftBoundary = value; }
  float RightBoundary() const { return rightBoundary; }
  void SetRightBoundary(float value) { rightBoundary = value; }
  float StreetLeft() const { return streetLeft.value_or(leftBoundary); }
  float StreetRight() const { return streetRight.value_or(rightBoundary); }

 private:
  static void ReadOptional(platform::FieldReader& fields, const char* key, std::optional<float>& out);
  void CheckLimits(platform::FieldReader& fields) const;
};

}  // namespace game

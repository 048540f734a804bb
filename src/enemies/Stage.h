#pragma once
#include <memory>
#include <string>

#include "enemies/StageData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace game {

// Carried by each stage resource: the fight's horizontal limits for placing enemies, and the
// street's walls, which it keeps every unit of the scene inside (StreetLimits).
class Stage : public platform::Component {
 public:
  std::shared_ptr<StageData> stageData;
  std::string street;  // the street it was loaded as (a shipped name or a player's key), for records

  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  float LeftBoundary() const { return stageData ? stageData->LeftBoundary() : 0.0f; }
  float RightBoundary() const { return stageData ? stageData->RightBoundary() : 0.0f; }
  std::shared_ptr<EnemyWaveData> Waves() const { return stageData ? stageData->waveData : nullptr; }
  // The nearest point to `position` at which a body of `radius` stands inside the street.
  platform::Vector3 InsideStreet(const platform::Vector3& position, float radius) const;
};

}  // namespace game

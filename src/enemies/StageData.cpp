#include "enemies/StageData.h"

#include "platform/resources/FieldReader.h"

namespace game {

void StageData::Deserialize(platform::FieldReader& fields) {
  fields.Read("stageSprite", stageSprite);
  fields.Read("stageName", stageName);
  fields.Read("leftBoundary", leftBoundary);
  fields.Read("rightBoundary", rightBoundary);
  fields.ReadAsset("waveData", waveData);
  if (leftBoundary > rightBoundary) fields.Fail("leftBoundary", "the left boundary lies right of the right boundary");
}

}  // namespace game

/*
 * Loads the data asset that supplies the stage's placement boundaries.
 */
#include "enemies/Stage.h"

#include "platform/resources/FieldReader.h"

namespace game {

void Stage::Deserialize(platform::FieldReader& fields) { fields.ReadAsset("stageData", stageData); }

}  // namespace game

/*
 * Fills a character offer after the base class has read its own fields, taking "characterPrefab"
 * twice: as path text and as the blueprint itself.
 */
#include "progress/CharacterItemShopData.h"

#include "platform/resources/FieldReader.h"

namespace game {

void CharacterItemShopData::Deserialize(platform::FieldReader& fields) {
  ItemShopData::Deserialize(fields);
  fields.Read("characterPrefab", characterPrefabPath);
  fields.ReadPrefab("characterPrefab", characterPrefab);
  fields.Read("power", power);
  fields.Read("speed", speed);
  fields.Read("available", available);
}

}  // namespace game

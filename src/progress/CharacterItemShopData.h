#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/resources/Prefab.h"
#include "progress/ItemShopData.h"

namespace game {

// A character offer: the fighter it builds and what its cell shows.
class CharacterItemShopData : public ItemShopData {
 public:
  std::shared_ptr<const platform::Prefab> characterPrefab;
  // The blueprint path as authored, so an offer whose blueprint is missing can be named.
  std::string characterPrefabPath;
  std::int32_t power = 0;
  std::int32_t speed = 0;
  // An offer that is not available shows no buy button and cannot be bought.
  bool available = false;

  void Deserialize(platform::FieldReader& fields) override;
};

}  // namespace game

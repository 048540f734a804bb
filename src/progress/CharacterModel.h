#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "progress/RecordJson.h"

namespace game {

// One playable character in the stored list: its number and whether it is still
// to be bought.
struct CharacterModel {
  static constexpr std::int32_t Locked = 1;
  static constexpr std::int32_t Unlocked = 0;

  std::int32_t id = 0;
  // Only 1 means locked; any other value counts as owned.
  std::int32_t locked = Locked;

  bool IsLocked() const { return locked == Locked; }

  RecordJson::Json ToJson() const;
  // Nothing when the model has no usable id; the note says which.
  static std::optional<CharacterModel> FromJson(const RecordJson::Json& json, const std::string& where,
                                                RecordJson::ReadNotes& notes);
};

}  // namespace game

/*
 * Converts one character to and from its stored JSON form. Reading is strict about the id, without
 * which the entry is dropped, and lenient about the lock flag, where a problem is noted and the
 * character is still returned.
 */
#include "progress/CharacterModel.h"

#include <limits>

namespace game {

RecordJson::Json CharacterModel::ToJson() const {
  RecordJson::Json json = RecordJson::Json::object();
  json["id"] = id;
  json["locked"] = locked;
  return json;
}

std::optional<CharacterModel> CharacterModel::FromJson(const RecordJson::Json& json, const std::string& where,
                                                       RecordJson::ReadNotes& notes) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Anything but an object is given the end iterator, so it takes the same path as an object
  // without an id.
  const auto id = json.is_object() ? json.find("id") : json.end();
  const auto whole = id == json.end() ? std::nullopt : RecordJson::WholeNumber(*id);
  if (!whole || *whole < kMin || *whole > kMax) {
    notes.Drop(where + " " + RecordJson::Show(json) + " has no usable id");
    return std::nullopt;
  }
  CharacterModel model{static_cast<std::int32_t>(*whole), Unlocked};
  const std::string what = where + " (id " + std::to_string(model.id) + ")";
  const auto locked = json.find("locked");
  // Only 1 locks: a flag that is missing or unreadable is not 1, so the character stays
  // owned, which is also how a reader that zero-fills absent members sees it.
  if (locked == json.end()) {
    notes.Repair(what + " has no locked flag; read as owned");
    return model;
  }
  const auto flag = RecordJson::WholeNumber(*locked);
  if (!flag) {
    notes.Lose(what + " has the locked flag " + RecordJson::Show(*locked) + "; read as owned");
    return model;
  }
  // Clamping keeps a large flag from wrapping: 4294967297 cut to 32 bits would be 1 and lock the
  // character, while the clamped 2147483647 still counts as owned.
  model.locked = RecordJson::Clamp(*flag, kMin, kMax, what + " locked flag", notes);
  if (!locked->is_number_integer()) notes.Repair(what + " locked flag written " + RecordJson::Show(*locked));
  return model;
}

}  // namespace game

/*
 * Turns the stored character list into models and back, and finds a model by its id. FromJson
 * takes the array under "characters" entry by entry and hands the same notes to each step, while
 * ToJson writes the models under that key in list order.
 */
#include "progress/Characters.h"

#include <algorithm>
#include <string>

namespace game {

bool Characters::HasCharacters() const { return !characters.empty(); }

// The pointer leads into the vector, so adding or removing models can leave it dangling.
CharacterModel* Characters::GetCharacter(std::int32_t id) {
  auto it = std::find_if(characters.begin(), characters.end(), [id](const CharacterModel& m) { return m.id == id; });
  return it == characters.end() ? nullptr : &*it;
}

const CharacterModel* Characters::GetCharacter(std::int32_t id) const {
  return const_cast<Characters*>(this)->GetCharacter(id);
}

RecordJson::Json Characters::ToJson() const {
  RecordJson::Json list = RecordJson::Json::array();
  for (const CharacterModel& model : characters) list.push_back(model.ToJson());
  RecordJson::Json json = RecordJson::Json::object();
  json["characters"] = std::move(list);
  return json;
}

Characters Characters::FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes) {
  Characters result;
  const RecordJson::Json list = RecordJson::Entries(json, "characters", "", notes);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "characters[" + std::to_string(i) + "]";
    auto model = CharacterModel::FromJson(list[i], where, notes);
    // An entry without a usable model is skipped and not counted in notes.kept; the entries after
    // it are still read.
    if (!model) continue;
    // A lookup by id finds the first model, so a second one is never seen.
    if (result.GetCharacter(model->id)) {
      notes.Drop(where + " repeats the id " + std::to_string(model->id) + "; the first is kept");
      continue;
    }
    result.characters.push_back(*model);
    ++notes.kept;
  }
  return result;
}

}  // namespace game

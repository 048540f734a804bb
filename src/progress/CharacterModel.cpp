#include "progress/CharacterModel.h"

namespace game {

RecordJson::Json CharacterModel::ToJson() const {
  RecordJson::Json json = RecordJson::Json::object();
  json["id"] = id;
  json["locked"] = locked;
  return json;
}

CharacterModel CharacterModel::FromJson(const RecordJson::Json& json, const std::string& where) {
  return CharacterModel{RecordJson::Int32(json, "id", where), RecordJson::Int32(json, "locked", where)};
}

}  // namespace game

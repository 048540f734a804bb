#include "progress/Options.h"

namespace game {

RecordJson::Json Options::ToJson() const {
  RecordJson::Json json = RecordJson::Json::object();
  json["music"] = music;
  json["sound"] = sound;
  return json;
}

Options Options::FromJson(const RecordJson::Json& json) {
  return Options{RecordJson::Int32(json, "music", ""), RecordJson::Int32(json, "sound", "")};
}

}  // namespace game

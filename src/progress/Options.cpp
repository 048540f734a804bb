/*
 * Writes the two audio switches as numbers and reads each back on its own through Switch, so a
 * missing or damaged one becomes on without touching the other.
 */
#include "progress/Options.h"

#include <limits>
#include <string>

namespace game {

RecordJson::Json Options::ToJson() const {
  RecordJson::Json json = RecordJson::Json::object();
  json["music"] = music;
  json["sound"] = sound;
  return json;
}

namespace {

std::int32_t Switch(const RecordJson::Json& json, const char* name, RecordJson::ReadNotes& notes) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const std::string what = std::string("\"") + name + "\"";
  const auto member = json.find(name);
  if (member == json.end()) {
    notes.Repair(what + " is missing; read as on");
    return Options::On;
  }
  const auto whole = RecordJson::WholeNumber(*member);
  if (!whole) {
    notes.Lose(what + " is " + RecordJson::Show(*member) + "; read as on");
    return Options::On;
  }
  if (!member->is_number_integer()) notes.Repair(what + " written " + RecordJson::Show(*member));
  // The range is all of 32 bits, not 0 to 1: a stored 2 stays 2 and counts as off.
  return RecordJson::Clamp(*whole, kMin, kMax, what, notes);
}

}  // namespace

Options Options::FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes) {
  // Has to come first, since Switch looks up members without testing the type.
  RecordJson::RequireObject(json, "");
  return Options{Switch(json, "music", notes), Switch(json, "sound", notes)};
}

}  // namespace game

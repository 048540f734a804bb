/*
 * Reads and checks the shipped street names, and maps a street, shipped or the player's own, to
 * its resource paths.
 */
#include "enemies/StreetList.h"

#include <algorithm>

#include "enemies/PlayerStreets.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace game {

void StreetList::Deserialize(platform::FieldReader& fields) {
  fields.Read("streets", streets);
  if (streets.empty()) fields.Fail("streets", "names no street");
  // Refusing slashes also keeps a shipped name from passing for a player's key, which starts with
  // "streets/".
  for (const std::string& name : streets) {
    // A name becomes part of a resource path: it must stay inside Stages/.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
      fields.Fail("streets", "\"" + name + "\" is not a plain stage name");
    }
    if (std::count(streets.begin(), streets.end(), name) > 1)
      fields.Fail("streets", "\"" + name + "\" is listed twice");
  }
}

bool StreetList::Has(const std::string& name) const {
  return std::find(streets.begin(), streets.end(), name) != streets.end();
}

std::string StreetList::StagePath(const std::string& street) {
  // A player's key is already a folder path: "streets/abc" gives "streets/abc/Stage", while "abc"
  // gives "Stages/abc".
  return PlayerStreets::IsPlayerKey(street) ? street + "/Stage" : "Stages/" + street;
}

std::string StreetList::DataPath(const std::string& street) {
  // Shipped data sits under Stages/Data/, while a player's street keeps stage and data in one
  // folder.
  return PlayerStreets::IsPlayerKey(street) ? street + "/StageData" : "Stages/Data/" + street;
}

std::shared_ptr<StreetList> StreetList::Shipped() { return platform::Resources::Load<StreetList>(kResource); }

}  // namespace game

/*
 * Picks a street's title in order of preference: its translation, then the written name, then its
 * key.
 */
#include "ui/StreetNames.h"

#include "enemies/PlayerStreets.h"
#include "ui/LanguajeManager.h"

namespace game {

std::string StreetNames::Title(const std::string& street, const std::string& written) {
  if (!PlayerStreets::IsPlayerKey(street)) {
    if (auto translated = LanguajeManager::FindText("streets.name." + street)) return *translated;
  }
  if (!written.empty()) return written;
  // "streets/Backyard" gives "Backyard"; "Docks" has no slash, so npos + 1 wraps to 0 and keeps it
  // whole.
  return street.substr(street.find('/') + 1);
}

}  // namespace game

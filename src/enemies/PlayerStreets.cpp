/*
 * Looks up a listed street by its full key and vets names by length and characters.
 */
#include "enemies/PlayerStreets.h"

#include <algorithm>
#include <cctype>

namespace game {

const PlayerStreets::Street* PlayerStreets::Find(const std::string& key) {
  for (const Street& street : found) {
    if (street.key == key) return &street;
  }
  return nullptr;
}

}  // namespace game

namespace game {

bool PlayerStreets::IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  // The lambda takes unsigned char because std::isalnum is undefined for negative char values.
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace game

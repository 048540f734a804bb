#include "enemies/PlayerStreets.h"

namespace game {

const PlayerStreets::Street* PlayerStreets::Find(const std::string& key) {
  for (const Street& street : found) {
    if (street.key == key) return &street;
  }
  return nullptr;
}

}  // namespace game

/*
 * Marks the name with " (Boss)" and leaves the whole set-up to MyEnemy.
 */
#include "enemies/Boss.h"

namespace game {

void Boss::Init(int enemyLevel, ExplosionManagerGateway explosionManagerGateway, const std::string& enemyName) {
  MyEnemy::Init(enemyLevel, explosionManagerGateway, enemyName + " (Boss)");
}

}  // namespace game

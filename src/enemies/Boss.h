#pragma once
#include "enemies/MyEnemy.h"

namespace game {

// The enemy that closes a wave: tougher, worth five times its score, named "<name> (Boss)".
class Boss : public MyEnemy {
 public:
  void Init(int enemyLevel, ExplosionManagerGateway explosionManagerGateway, const std::string& enemyName) override;
  bool IsABoss() const override { return true; }
};

}  // namespace game

#pragma once

namespace game {

// Values several subsystems share.
struct Constants {
  static constexpr int VideoCoinReward = 500;
  static constexpr const char* PlayerTag = "Player";
  static constexpr const char* EnemyTag = "Enemy";
};

}  // namespace game

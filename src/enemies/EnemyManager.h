#pragma once
#include <vector>

#include "platform/GameObject.h"

namespace game {

// The enemies in play, class-wide, and who of them closes in on the player.
class EnemyManager {
 public:
  static inline std::vector<platform::WeakRef<platform::GameObject>> enemyList;
  static inline std::vector<platform::WeakRef<platform::GameObject>> enemiesAttackingPlayer;  // not consulted
  static inline std::vector<platform::WeakRef<platform::GameObject>> activeEnemies;

  static int MaxEnemyAttacking() { return 3; }

  static void AddEnemyToList(platform::GameObject* enemy);
  static void RemoveEnemyFromList(platform::GameObject* enemy);
  // The listed enemies that still exist and are active.
  static void GetActiveEnemies();
  static void SetEnemyTactics();
  // Gives each active enemy a depth lane beside the player's for when it waits its turn, so a
  // crowd stands spread in depth instead of in one file.
  static void SpreadInDepth();
  static void SetAgressive(platform::GameObject* enemy);
  static void PlayerHasDied();
  // Answers the fighter's questions about the enemies (EnemyRoster); called at registration.
  static void AnswerEnemyRoster();

  static void ResetStatics();
};

}  // namespace game

/*
 * Keeps the class-wide list of enemies and hands out tactics and depth lanes by position in it.
 * Tactics, lanes and the roster's answers start from GetActiveEnemies, which rebuilds the shared
 * activeEnemies from enemyList, so list order decides who engages. Adding an enemy assigns
 * nothing; removing one deals tactics and lanes out again.
 */
#include "enemies/EnemyManager.h"

#include <algorithm>
#include <iterator>

#include "combat/EnemyRoster.h"
#include "enemies/EnemyAI.h"

namespace game {
namespace {

// Enemies nearest the front of the list close in; the rest wait at a short distance.
constexpr int kLastEngagedPosition = 3;
// Depth lanes beside the player's, for enemies waiting their turn, a body width apart.
constexpr float kDepthSlots[] = {1.2f, -1.2f, 0.6f, -0.6f, 1.8f, -1.8f};

EnemyAI* AiOf(platform::GameObject* enemy) { return enemy ? enemy->GetComponent<EnemyAI>() : nullptr; }

}  // namespace

void EnemyManager::AddEnemyToList(platform::GameObject* enemy) {
  if (!enemy) return;
  const bool listed =
      std::any_of(enemyList.begin(), enemyList.end(), [enemy](const auto& e) { return e.get() == enemy; });
  if (!listed) enemyList.emplace_back(enemy);
}

void EnemyManager::RemoveEnemyFromList(platform::GameObject* enemy) {
  // Expired references go too, so a null argument just sweeps the list.
  std::erase_if(enemyList, [enemy](const auto& e) { return !e || e.get() == enemy; });
  SetEnemyTactics();
}

void EnemyManager::GetActiveEnemies() {
  activeEnemies.clear();
  for (const auto& e : enemyList) {
    // A listed enemy may be inactive; it keeps its place in enemyList but takes up no position
    // here.
    if (e && !e->destroyed() && e->activeInHierarchy()) activeEnemies.push_back(e);
  }
}

void EnemyManager::SetEnemyTactics() {
  GetActiveEnemies();
  for (size_t i = 0; i < activeEnemies.size(); ++i) {
    EnemyAI* ai = AiOf(activeEnemies[i].get());
    if (!ai) continue;
    // The bound is inclusive: positions 0 to 3 engage, so with six active enemies the last two are
    // told to keep close distance.
    ai->SetEnemyTactic(static_cast<int>(i) <= kLastEngagedPosition ? ENEMYTACTIC::ENGAGE
                                                                   : ENEMYTACTIC::KEEPCLOSEDISTANCE);
  }
  SpreadInDepth();
}

void EnemyManager::SpreadInDepth() {
  GetActiveEnemies();
  for (size_t i = 0; i < activeEnemies.size(); ++i) {
    // Lanes repeat after six: the seventh active enemy (i = 6) gets 1.2 again, like the first.
    if (EnemyAI* ai = AiOf(activeEnemies[i].get())) ai->depthOffset = kDepthSlots[i % std::size(kDepthSlots)];
  }
}

void EnemyManager::SetAgressive(platform::GameObject* enemy) {
  if (EnemyAI* ai = AiOf(enemy)) ai->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
  GetActiveEnemies();
  for (const auto& other : activeEnemies) {
    if (other.get() == enemy) continue;
    if (EnemyAI* ai = AiOf(other.get())) {
      ai->SetEnemyTactic(ENEMYTACTIC::KEEPMEDIUMDISTANCE);
      // Only the first other active enemy with an EnemyAI is told to back off.
      break;
    }
  }
}

void EnemyManager::PlayerHasDied() {
  GetActiveEnemies();
  for (const auto& enemy : activeEnemies) {
    // Inactive enemies are skipped and keep their flag.
    if (EnemyAI* ai = AiOf(enemy.get())) ai->enableAI = false;
  }
}

void EnemyManager::AnswerEnemyRoster() {
  EnemyRoster::ActiveEnemies = [] {
    GetActiveEnemies();
    std::vector<platform::GameObject*> enemies;
    for (const auto& enemy : activeEnemies) {
      if (enemy) enemies.push_back(enemy.get());
    }
    return enemies;
  };
  EnemyRoster::IsKnockedDownGrounded = [](const platform::GameObject& enemy) {
    const auto* actions = enemy.GetComponent<EnemyActions>();
    return actions && actions->EnemyState() == UNITSTATE::KNOCKDOWNGROUNDED;
  };
  // The lambda body calls the static member, not the roster's handler of the same name.
  EnemyRoster::PlayerHasDied = [] { PlayerHasDied(); };
}

void EnemyManager::ResetStatics() {
  enemyList.clear();
  enemiesAttackingPlayer.clear();
  activeEnemies.clear();
}

}  // namespace game

/*
 * Each Tick turns the state of the fight into key presses on the platform input: keys held for
 * walking and blocking, and timed taps for attacks, extras and menus. Taps that are due go out
 * first, then the fighter and its nearest enemy are looked up, and a small plan state decides
 * whether to walk, strike, jump-kick or guard. Decisions only queue taps, so they take effect on a
 * later Tick. Held keys and taps are tracked in separate lists, and each list releases its own.
 * With no living fighter, or no enemy left, the same tap queue can drive the menus instead.
 */
#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/EnergySystem.h"
#include "combat/HealthSystem.h"
#include "enemies/EnemyActions.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "flow/MyGameManager.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "ui/UIManager.h"
#include "ui/UI_Screen.h"

namespace app {

using platform::Input;
using platform::KeyCode;

platform::GameObject* AutoplayBot::FindPlayer() const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  return scene ? scene->FindGameObjectWithTag("Player") : nullptr;
}

// Uses the active scene without a null check, so call it only once FindPlayer has returned a
// fighter, which proves there is a scene. Returns null when no enemy is tagged; on equal distances
// the first one found stays.
platform::GameObject* AutoplayBot::NearestEnemy(const platform::GameObject& player) const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  platform::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const auto p = player.transform().position();
  for (platform::GameObject* e : scene->FindGameObjectsWithTag("Enemy")) {
    const float d = platform::math::Distance(p, e->transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  return best;
}

// Makes the given keys the whole held set: keys that drop out are released first, the rest are
// pressed again on every call. An empty list lets go of everything held, but not of a tap, which
// RunTaps releases.
void AutoplayBot::HoldOnly(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : held_) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) Input::SetKey(k, false);
  }
  held_.assign(keys.begin(), keys.end());
  for (KeyCode k : held_) Input::SetKey(k, true);
}

// Depth comes first: while it is off, the horizontal key is held as well, so the bot walks
// diagonally even when already close in x. Both limits match the inReach test in Tick, so it stops
// walking exactly where it may strike.
void AutoplayBot::Steer(const platform::Vector3& from, const platform::Vector3& to) {
  const float dx = to.x - from.x;
  const float dz = to.z - from.z;
  const KeyCode horizontal = dx > 0.0f ? keys_.right : keys_.left;
  const bool needX = std::fabs(dx) > kReach;
  const bool needZ = std::fabs(dz) > kDepthTolerance;
  // Up walks away from the camera (towards +z).
  const KeyCode depth = dz > 0.0f ? keys_.up : keys_.down;
  if (needZ) {
    HoldOnly({horizontal, depth});
  } else if (needX) {
    HoldOnly({horizontal});
  } else {
    HoldOnly({});
  }
}

// Tick runs the taps before it makes decisions, so a delay of 0 means the next Tick, not this one.
void AutoplayBot::Schedule(KeyCode key, float delay) { taps_.push_back({key, delay, false}); }

// One roll picks the attack: below 50 punches, 50 to 74 kicks, 75 to 87 the hunch, 88 and up a
// jump kick. Three punches fall at 0, 0.22 and 0.44 s, three kicks at 0, 0.3 and 0.6 s.
void AutoplayBot::ChooseAttack() {
  const int roll = platform::Random::Range(0, 100);
  planTime_ = 0.0f;
  const bool hunch = roll >= 75 && roll < 88;
  // Only the expert blocks on a hunch; the others throw punches instead.
  if (roll < 50 || (hunch && skill_ != BotSkill::Expert)) {
    plan_ = Plan::Combo;
    for (int i = 0; i < 3; ++i) Schedule(keys_.punch, 0.22f * static_cast<float>(i));
  } else if (roll < 75) {
    plan_ = Plan::Combo;
    for (int i = 0; i < 3; ++i) Schedule(keys_.kick, 0.3f * static_cast<float>(i));
  } else if (hunch) {
    plan_ = Plan::Block;
  } else {
    plan_ = Plan::JumpKick;
    Schedule(keys_.jump, 0.0f);
    Schedule(keys_.kick, 0.18f);
  }
}

bool AutoplayBot::MayPressAttack() const {
  return skill_ != BotSkill::Novice || attackPresses_.size() < static_cast<size_t>(kNoviceAttacksPerSecond);
}

void AutoplayBot::RunTaps(float dt) {
  // Last frame's taps are released before new ones are pressed, so the same key tapped again still
  // shows a release in between.
  for (KeyCode k : releaseNext_) Input::SetKey(k, false);
  releaseNext_.clear();
  while (!attackPresses_.empty() && attackPresses_.front() <= clock_ - 1.0f) attackPresses_.pop_front();
  for (auto& t : taps_) {
    // The countdown goes on below zero for a tap held back by the attack rate, so it is tried
    // again every frame until it may go out.
    t.at -= dt;
    if (t.sent || t.at > 0.0f) continue;
    if (IsAttackKey(t.key)) {
      if (!MayPressAttack()) continue;  // waits for the rate to allow it
      attackPresses_.push_back(clock_);
    }
    Input::SetKey(t.key, true);
    releaseNext_.push_back(t.key);  // released next frame: one clean press
    t.sent = true;
    ++presses_;
  }
  std::erase_if(taps_, [](const Tap& t) { return t.sent; });
}

void AutoplayBot::UseExtras(const platform::GameObject& player, float dt) {
  extrasCooldown_ -= dt;
  if (extrasCooldown_ > 0.0f || skill_ == BotSkill::Novice) return;
  if (skill_ == BotSkill::Regular) {
    UseExtrasAsRegular(player);
    return;
  }
  const auto* health = player.GetComponent<game::HealthSystem>();
  // Compared by cross-multiplying, which avoids a division: with a maximum of 100, health of 39
  // heals (3900 < 4000) and 40 does not.
  if (health && health->CurrentHp * 100 < health->MaxHp * kExpertHealPercent) {
    Schedule(keys_.health, 0.0f);
    // The cooldown starts only when something is queued. A failed roll for the special leaves it
    // expired, so the roll is repeated on the next frame of the combo.
    extrasCooldown_ = 3.0f;
  } else if (plan_ == Plan::Combo && platform::Random::Range(0, 100) < 20) {
    Schedule(keys_.special, 0.0f);  // answered with nothing when there is no energy
    extrasCooldown_ = 4.0f;
  }
}

void AutoplayBot::UseExtrasAsRegular(const platform::GameObject& player) {
  const auto* health = player.GetComponent<game::HealthSystem>();
  if (health && health->CurrentHp * 100 < health->MaxHp * kRegularHealPercent) {
    Schedule(keys_.health, 0.0f);
    extrasCooldown_ = 3.0f;
    return;
  }
  const auto* energy = player.GetComponentInChildren<game::EnergySystem>();
  if (plan_ == Plan::Combo && energy && energy->HasEnergyAvailable()) {
    Schedule(keys_.special, 0.0f);
    extrasCooldown_ = 1.0f;
  }
}

bool AutoplayBot::WantsToBlock(const platform::GameObject& enemy, bool threatened, float dt) {
  // A guard already up is not restarted, otherwise planTime_ would keep going back to zero and the
  // block would not end.
  if (plan_ == Plan::Block) return false;
  switch (skill_) {
    case BotSkill::Novice: return false;
    case BotSkill::Expert:
      return threatened && blockCooldown_ <= 0.0f && platform::Random::Range(0, 100) < 60;
    case BotSkill::Regular: break;
  }
  // One decision per wind-up it notices, taken once its reaction time has passed.
  if (!threatened) {
    attackSeen_ = nullptr;
    return false;
  }
  // A different enemy starts a new wind-up with a fresh reaction time. The pointer is only
  // compared, not followed, so it may outlive its enemy.
  if (attackSeen_ != &enemy) {
    attackSeen_ = &enemy;
    attackSeenFor_ = 0.0f;
    attackAnswered_ = false;
  }
  attackSeenFor_ += dt;
  if (attackAnswered_ || attackSeenFor_ < kRegularReaction) return false;
  // Marked before the roll, so a failed roll is final for this wind-up and is not repeated each
  // frame.
  attackAnswered_ = true;
  return platform::Random::Range(0, 100) < kRegularBlockPercent;
}

bool AutoplayBot::ReadyToStrike(const platform::GameObject& enemy, bool inReach, float dt) {
  if (!inReach) {
    inReachOf_ = nullptr;
    return false;
  }
  if (skill_ != BotSkill::Novice) return true;
  // The wait restarts for a new enemy or after leaving reach. It is not reset by a combo, so
  // further strikes at the same enemy follow without another wait.
  if (inReachOf_ != &enemy) {
    inReachOf_ = &enemy;
    inReachFor_ = 0.0f;
  }
  inReachFor_ += dt;
  return inReachFor_ >= kNoviceReaction;
}

void AutoplayBot::GoRound(float dt, bool fighterPresent) {
  game::UIManager* ui = game::MyGameManager::GetUIManager();
  const auto shown = [ui](const char* name) {
    const game::UI_Screen* screen = ui ? ui->GetMenu(name) : nullptr;
    return screen && screen->UI_Gameobject && screen->UI_Gameobject->activeInHierarchy();
  };
  const bool endScreen = shown("GameOver");
  // The end screen takes precedence, and the main menu counts only with no fighter in the scene.
  const bool mainMenu = !endScreen && !fighterPresent && shown("MainMenu");
  if (!endScreen && !mainMenu) {
    onScreen_ = 0.0f;
    return;
  }
  onScreen_ += dt;
  if (onScreen_ < (endScreen ? kEndScreenPause : kMenuPause)) return;
  onScreen_ = 0.0f;
  Schedule(endScreen ? KeyCode::Escape : KeyCode::Return, 0.0f);
}

void AutoplayBot::LeaveClearedStreet(float dt) {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  const auto* manager = scene ? scene->FindObjectOfType<game::MyGameManager>() : nullptr;
  if (!manager || !manager->enemyWaveSystem || !manager->enemyWaveSystem->WavesCompleted()) return;
  // Counted from the last key sent: the way out fades in game time, and a second Escape would
  // pause it half-way.
  if (!taps_.empty()) {
    quiet_ = 0.0f;
    return;
  }
  quiet_ += dt;
  if (quiet_ < kMenuPause) return;
  quiet_ = 0.0f;
  // The pause screen opens first, the focus moves down at 2.5 s and Return confirms at 3.0 s.
  // While these wait in taps_, the check above keeps the sequence from being queued twice.
  Schedule(KeyCode::Escape, 0.0f);
  Schedule(keys_.down, kPauseLook);
  Schedule(KeyCode::Return, kPauseLook + 0.5f);
}

void AutoplayBot::Tick(float dt) {
  clock_ += dt;
  RunTaps(dt);
  planTime_ += dt;
  platform::GameObject* player = FindPlayer();
  const auto* health = player ? player->GetComponent<game::HealthSystem>() : nullptr;
  // A fighter without a HealthSystem counts as alive.
  if (!player || (health && health->CurrentHp <= 0)) {
    // A fallen fighter's player puts the pad down: no stray key presses the game-over buttons.
    HoldOnly({});
    // Must come before GoRound: the key it queues then survives until the next Tick, where RunTaps
    // sends it ahead of this clear.
    taps_.clear();
    if (goesRound_) GoRound(dt, player != nullptr);
    return;
  }
  onScreen_ = 0.0f;
  UseExtras(*player, dt);
  platform::GameObject* enemy = NearestEnemy(*player);
  if (!enemy) {
    HoldOnly({});
    plan_ = Plan::Wait;
    if (goesRound_) LeaveClearedStreet(dt);
    return;
  }
  quiet_ = 0.0f;
  const auto from = player->transform().position();
  const auto to = enemy->transform().position();
  // A wound-up enemy in reach is blocked more often than not, as a careful player would.
  const auto* actions = enemy->GetComponent<game::EnemyActions>();
  const bool threatened = actions && actions->EnemyState() == game::UNITSTATE::ATTACK &&
                          std::fabs(to.x - from.x) < kReach * 1.5f;
  blockCooldown_ -= dt;
  if (WantsToBlock(*enemy, threatened, dt)) {
    // Drops the attacks still queued, so a leftover punch does not go out while defend is held.
    taps_.clear();
    plan_ = Plan::Block;
    planTime_ = 0.0f;
  }
  switch (plan_) {
    case Plan::Wait:
    case Plan::Approach: {
      plan_ = Plan::Approach;
      Steer(from, to);
      const bool inReach = std::fabs(to.x - from.x) <= kReach && std::fabs(to.z - from.z) <= kDepthTolerance;
      if (ReadyToStrike(*enemy, inReach, dt)) {
        // Face the enemy with a tap toward it, then strike.
        HoldOnly({});
        Schedule(to.x > from.x ? keys_.right : keys_.left, 0.0f);
        ChooseAttack();
      }
      break;
    }
    case Plan::Combo:
    case Plan::JumpKick:
      HoldOnly({});
      // Both conditions matter: the time lets the last move play out, and the empty queue covers
      // presses the novice's rate limit has pushed past 0.9 s.
      if (taps_.empty() && planTime_ > 0.9f) plan_ = Plan::Approach;
      break;
    case Plan::Block:
      HoldOnly({keys_.defend});
      if (planTime_ > 0.6f) {
        HoldOnly({});
        plan_ = Plan::Approach;
        blockCooldown_ = kBlockCooldown;
      }
      break;
  }
}

}  // namespace app

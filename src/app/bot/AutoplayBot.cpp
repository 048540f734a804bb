/*
 * Turns what the scene shows into key presses, one Tick a frame. Decide reads positions, poses and
 * health and follows a plan that lasts across frames: approach, strike once an enemy has been in
 * reach for a reaction time, approach again, with a block able to cut in. Walking and guarding
 * hold keys through HoldOnly; attacks, extras and menu keys are queued by Schedule and sent by
 * RunTaps at the end of the same Tick. Those helpers share the record of which keys are down, so a
 * key pressed around them would not be released.
 */
#include "app/bot/AutoplayBot.h"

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
#include "platform/physics/CapsuleCollider.h"
#include "ui/UIManager.h"
#include "ui/UI_Screen.h"

namespace app {

using platform::Input;
using platform::KeyCode;

platform::GameObject* AutoplayBot::FindPlayer() const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  return scene ? scene->FindGameObjectWithTag("Player") : nullptr;
}

// Only a smaller distance replaces the best, so the first of equals wins; null when no enemy is
// left. It needs an active scene, which Decide has once it found the player there.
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

// Releases only the held keys missing from the new list, so a key kept from one frame to the next
// is not let go in between. An empty list drops everything held; taps are released by RunTaps
// instead.
void AutoplayBot::HoldOnly(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : held_) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) Input::SetKey(k, false);
  }
  held_.assign(keys.begin(), keys.end());
  for (KeyCode k : held_) Input::SetKey(k, true);
}

// Chooses keys for this frame alone, from the gaps along x and z. While depth keys are believed to
// walk, dx 3 and dz 1 give a diagonal, dx 1 and dz 1 the depth key alone, and dx 1 and dz 0.3 no
// key at all.
void AutoplayBot::Steer(const platform::Vector3& from, const platform::Vector3& to, float dt) {
  const float dx = to.x - from.x;
  const float dz = to.z - from.z;
  const KeyCode horizontal = dx > 0.0f ? keys_.right : keys_.left;
  const bool needX = std::fabs(dx) > kReach;
  const bool needZ = std::fabs(dz) > kDepthTolerance;
  // Up walks away from the camera (towards +z), Down towards it, alone or on a diagonal.
  const KeyCode depth = dz > 0.0f ? keys_.up : keys_.down;
  const bool depthAlone = needZ && !needX && depthAloneWalks_;
  LearnWhetherDepthAloneWalks(depthAlone, from.z, dt);
  // Where depth keys jump (the old keyboard rule), a diagonal does too: it walks along first, and
  // jumps only once there.
  const bool diagonal = needZ && (depthAloneWalks_ || !needX);
  // Level with the target but a lane off, its body blocks the way in depth: a person sidesteps
  // along x first, then comes in on the diagonal.
  if (needZ && std::fabs(dx) < kBodyClearance) {
    // Away from the target, not toward it: at dx 0.3 it holds left until the gap reaches 0.7. At
    // dx 0 it takes right, and keeps to it as dx turns negative.
    HoldOnly({dx > 0.0f ? keys_.left : keys_.right, depth});
  } else if (depthAlone) {
    HoldOnly({depth});
  } else if (diagonal) {
    HoldOnly({horizontal, depth});
  } else if (needX) {
    HoldOnly({horizontal});
  } else {
    HoldOnly({});
  }
}

void AutoplayBot::LearnWhetherDepthAloneWalks(bool holdingDepthAlone, float depth, float dt) {
  if (!holdingDepthAlone) {
    depthHeldFor_ = 0.0f;
    return;
  }
  // Zero marks a trial not yet begun, so the starting depth is taken once per trial.
  if (depthHeldFor_ == 0.0f) depthHeldFrom_ = depth;
  depthHeldFor_ += dt;
  // The verdict is not taken back: after it, this bot steers in depth on diagonals only.
  if (depthHeldFor_ >= kDepthTrial && std::fabs(depth - depthHeldFrom_) < kDepthTrialDistance) depthAloneWalks_ = false;
}

void AutoplayBot::Schedule(KeyCode key, float delay) { taps_.push_back({key, delay, false}); }

// Queues the whole attack at once and lets RunTaps spread it out. Rolls below 63 give punches at
// 0, 0.22 and 0.44 s, 63 to 87 kicks at 0, 0.3 and 0.6 s, the rest a jump with a kick 0.18 s
// later.
void AutoplayBot::ChooseAttack() {
  const int roll = platform::Random::Range(0, 100);
  planTime_ = 0.0f;
  // No block on a hunch: every block answers a wind-up it has seen.
  if (roll < 63) {
    plan_ = Plan::Combo;
    for (int i = 0; i < 3; ++i) Schedule(keys_.punch, 0.22f * static_cast<float>(i));
  } else if (roll < 88) {
    plan_ = Plan::Combo;
    for (int i = 0; i < 3; ++i) Schedule(keys_.kick, 0.3f * static_cast<float>(i));
  } else {
    plan_ = Plan::JumpKick;
    Schedule(keys_.jump, 0.0f);
    Schedule(keys_.kick, 0.18f);
  }
}

// Relies on RunTaps having trimmed attackPresses_ to the last second just before; with four
// entries left the next press waits.
bool AutoplayBot::MayPressAttack() const {
  return skill_ != BotSkill::Novice || attackPresses_.size() < static_cast<size_t>(kNoviceAttacksPerSecond);
}

void AutoplayBot::RunTaps(float dt) {
  // A key that HoldOnly holds by now stays down, or the end of a tap would interrupt the walk or
  // the guard.
  for (KeyCode k : releaseNext_) {
    if (std::find(held_.begin(), held_.end(), k) == held_.end()) Input::SetKey(k, false);
  }
  releaseNext_.clear();
  while (!attackPresses_.empty() && attackPresses_.front() <= clock_ - 1.0f) attackPresses_.pop_front();
  // Due is judged before dt is taken off, so a zero delay goes out in the Tick that queued it. At
  // 0.1 s a frame a delay of 0.22 reads 0.22, 0.12, 0.02, -0.08 and is sent on the fourth pass.
  for (auto& t : taps_) {
    const bool due = t.at <= 0.0f;
    t.at -= dt;
    if (t.sent || !due) continue;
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

// Heal and special share one cooldown. It starts when the key is queued, not when it is pressed,
// so a heal still waiting for its reaction is not queued again on the next frame.
void AutoplayBot::UseExtras(const platform::GameObject& player, float dt) {
  extrasCooldown_ -= dt;
  if (extrasCooldown_ > 0.0f || skill_ == BotSkill::Novice) return;
  if (skill_ == BotSkill::Regular) {
    UseExtrasAsRegular(player);
    return;
  }
  const auto* health = player.GetComponent<game::HealthSystem>();
  // A percentage without division: of 200 points, 79 gives 7900 < 8000 and heals, 80 does not.
  if (health && health->CurrentHp * 100 < health->MaxHp * kExpertHealPercent) {
    Schedule(keys_.health, Reaction());
    extrasCooldown_ = 3.0f;
  } else if (plan_ == Plan::Combo && platform::Random::Range(0, 100) < 20) {
    Schedule(keys_.special, 0.0f);  // answered with nothing when there is no energy
    extrasCooldown_ = 4.0f;
  }
}

void AutoplayBot::UseExtrasAsRegular(const platform::GameObject& player) {
  const auto* health = player.GetComponent<game::HealthSystem>();
  if (health && health->CurrentHp * 100 < health->MaxHp * kRegularHealPercent) {
    Schedule(keys_.health, Reaction());
    extrasCooldown_ = 3.0f;
    return;
  }
  const auto* energy = player.GetComponentInChildren<game::EnergySystem>();
  if (plan_ == Plan::Combo && energy && energy->HasEnergyAvailable()) {
    Schedule(keys_.special, Reaction());
    extrasCooldown_ = 1.0f;
  }
}

bool AutoplayBot::Threatens(const platform::GameObject& enemy, const platform::GameObject& player) {
  const auto* actions = enemy.GetComponent<game::EnemyActions>();
  if (!actions || actions->EnemyState() != game::UNITSTATE::ATTACK) return false;
  const auto gap = enemy.transform().position() - player.transform().position();
  // A blow strikes a slab hitZRange deep around the enemy's lane; it reaches a fighter whose
  // body overlaps it.
  const auto* body = player.GetComponent<platform::CapsuleCollider>();
  // With a hitZRange of 0.9 and a body radius of 0.3 the blow reaches 0.75 in depth; without a
  // capsule only the 0.45 counts.
  const float depthReach = actions->hitZRange * 0.5f + (body ? body->radius : 0.0f);
  return std::fabs(gap.x) < kReach * 1.5f && std::fabs(gap.z) < depthReach;
}

bool AutoplayBot::AnswerWindUps(const platform::GameObject& player, float dt) {
  std::unordered_set<const platform::GameObject*> stillWindingUp;
  for (const platform::GameObject* enemy : platform::SceneManager::ActiveScene()->FindGameObjectsWithTag("Enemy")) {
    const auto* actions = enemy->GetComponent<game::EnemyActions>();
    if (!actions || actions->EnemyState() != game::UNITSTATE::ATTACK) continue;
    // A wind-up stays seen while the attack pose lasts, even if the fighter leaves the lane.
    // Leaving the pose drops it, so the next attack counts as new.
    if (windUpsSeen_.contains(enemy)) {
      stillWindingUp.insert(enemy);
    } else if (Threatens(*enemy, player)) {
      stillWindingUp.insert(enemy);
      if (reflexes_.blockPercent > 0) answers_.push_back({enemy, Reaction(), 0.0f});
    }
  }
  windUpsSeen_ = std::move(stillWindingUp);
  bool block = false;
  for (auto& answer : answers_) {
    if (answer.waited < answer.after) {
      answer.waited += dt;
      continue;
    }
    // Its moment has come: one decision, and none for a blow already over.
    const bool mayBlock = windUpsSeen_.contains(answer.enemy) && plan_ != Plan::Block && blockCooldown_ <= 0.0f;
    // The roll is drawn only when a block is possible, so the order of these tests also decides
    // how many numbers leave the random stream.
    if (mayBlock && platform::Random::Range(0, 100) < reflexes_.blockPercent) block = true;
    // Null marks the answer as given, for the erase below. The pointer is only compared, never
    // followed, so an answer may outlive its enemy.
    answer.enemy = nullptr;
  }
  std::erase_if(answers_, [](const PendingAnswer& a) { return a.enemy == nullptr; });
  return block;
}

// The wait restarts when the nearest enemy changes or steps out of reach. It is not drawn again
// after an attack on an enemy that stayed in reach, so the next one follows at once.
bool AutoplayBot::ReadyToStrike(const platform::GameObject& enemy, bool inReach, float dt) {
  if (!inReach) {
    inReachOf_ = nullptr;
    return false;
  }
  if (inReachOf_ != &enemy) {
    inReachOf_ = &enemy;
    inReachFor_ = 0.0f;
    strikeAfter_ = Reaction();
    return false;
  }
  inReachFor_ += dt;
  return inReachFor_ >= strikeAfter_;
}

void AutoplayBot::GoRound(float dt, bool fighterPresent) {
  game::UIManager* ui = game::MyGameManager::GetUIManager();
  const auto shown = [ui](const char* name) {
    const game::UI_Screen* screen = ui ? ui->GetMenu(name) : nullptr;
    return screen && screen->UI_Gameobject && screen->UI_Gameobject->activeInHierarchy();
  };
  const bool endScreen = shown("GameOver");
  const bool mainMenu = !endScreen && !fighterPresent && shown("MainMenu");
  if (!endScreen && !mainMenu) {
    onScreen_ = 0.0f;
    return;
  }
  onScreen_ += dt;
  if (onScreen_ < (endScreen ? kEndScreenPause : kMenuPause)) return;
  // Starting over means the key is sent again after another full pause if the screen is still
  // there.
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
  // Escape opens the pause screen now, Down moves to the second button after 2.5 s, Return presses
  // it at 3 s.
  Schedule(KeyCode::Escape, 0.0f);
  Schedule(keys_.down, kPauseLook);
  Schedule(KeyCode::Return, kPauseLook + 0.5f);
}

void AutoplayBot::Tick(float dt) {
  clock_ += dt;
  Decide(dt);
  // After deciding, so a key it chose goes out on this very frame, not one frame late.
  RunTaps(dt);
}

void AutoplayBot::Decide(float dt) {
  planTime_ += dt;
  platform::GameObject* player = FindPlayer();
  const auto* health = player ? player->GetComponent<game::HealthSystem>() : nullptr;
  if (!player || (health && health->CurrentHp <= 0)) {
    // A fallen fighter's player puts the pad down: no stray key presses the game-over buttons.
    HoldOnly({});
    // Cleared on every such frame, yet GoRound's key gets out: it has no delay, and RunTaps sends
    // it before the next Decide.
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
  blockCooldown_ -= dt;
  if (AnswerWindUps(*player, dt)) {
    // Drops the rest of a combo, which would otherwise be pressed during the guard.
    taps_.clear();
    plan_ = Plan::Block;
    planTime_ = 0.0f;
  }
  switch (plan_) {
    case Plan::Wait:
    case Plan::Approach: {
      plan_ = Plan::Approach;
      Steer(from, to, dt);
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
      // Both conditions count: the novice's cap can hold taps back beyond 0.9 s, and the plan
      // waits for them.
      if (taps_.empty() && planTime_ > 0.9f) plan_ = Plan::Approach;
      break;
    case Plan::Block:
      HoldOnly({keys_.defend});
      // The guard is held for about 0.6 s, and the cooldown runs from its end, not from its start.
      if (planTime_ > 0.6f) {
        HoldOnly({});
        plan_ = Plan::Approach;
        blockCooldown_ = kBlockCooldown;
      }
      break;
  }
}

}  // namespace app

#pragma once
#include <deque>
#include <vector>

#include "app/BotSkill.h"
#include "platform/GameObject.h"
#include "platform/input/KeyCode.h"

namespace app {

// Plays the fighter through the same keys a person presses: walks to the nearest enemy, lines
// up in depth, punches and kicks in chains, jump-kicks now and then, blocks sometimes. Driven
// once per frame, before the frame runs. Asked to, it also goes round between fights: Play on
// the main menu, back to the menu from the end screen (long demos and soak runs).
//
// Its skill handicaps it the way weaker players are weak. Expert plays as described above.
// Regular blocks half of the attacks it sees coming, 0.2 s after they start; heals below 30 %
// health; fires the special when an energy slot is full. Novice waits 0.3 s after an enemy comes
// into reach before it strikes, never blocks, never uses specials, weapons or items, and presses
// at most four attack buttons a second.
class AutoplayBot {
 public:
  struct Keys {
    platform::KeyCode left = platform::KeyCode::LeftArrow;
    platform::KeyCode right = platform::KeyCode::RightArrow;
    platform::KeyCode up = platform::KeyCode::UpArrow;
    platform::KeyCode down = platform::KeyCode::DownArrow;
    platform::KeyCode punch = platform::KeyCode::Z;
    platform::KeyCode kick = platform::KeyCode::X;
    platform::KeyCode defend = platform::KeyCode::C;
    platform::KeyCode jump = platform::KeyCode::Space;
    platform::KeyCode health = platform::KeyCode::Alpha4;
    platform::KeyCode special = platform::KeyCode::V;
  };

  static constexpr float kReach = 1.1f;        // horizontal distance at which to strike
  static constexpr float kDepthTolerance = 0.25f;
  static constexpr float kPressLength = 0.06f;  // a tap, as a thumb does it
  // After a block it steps in and strikes before blocking again: quick attackers with a longer
  // reach than the fighter's would otherwise keep it behind its guard for good.
  static constexpr float kBlockCooldown = 1.0f;
  // How long it looks at the main menu and at the end screen before moving on.
  static constexpr float kMenuPause = 2.0f;
  static constexpr float kEndScreenPause = 3.0f;
  // How long it looks at the pause screen before choosing: the keys do not move its focus at
  // once after it opens.
  static constexpr float kPauseLook = 2.5f;

  static constexpr float kNoviceReaction = 0.3f;
  static constexpr int kNoviceAttacksPerSecond = 4;
  static constexpr float kRegularReaction = 0.2f;
  static constexpr int kRegularBlockPercent = 50;
  static constexpr int kRegularHealPercent = 30;
  static constexpr int kExpertHealPercent = 40;

  AutoplayBot() = default;
  explicit AutoplayBot(BotSkill skill) : skill_(skill) {}
  explicit AutoplayBot(Keys keys) : keys_(keys) {}
  void Tick(float dt);
  BotSkill skill() const { return skill_; }
  int pressesSent() const { return presses_; }
  void SetGoesRoundBetweenFights(bool on) { goesRound_ = on; }

 private:
  enum class Plan { Approach, Combo, Block, JumpKick, Wait };
  struct Tap {
    platform::KeyCode key;
    float at;  // seconds from now
    bool sent;
  };
  platform::GameObject* FindPlayer() const;
  platform::GameObject* NearestEnemy(const platform::GameObject& player) const;
  bool IsAttackKey(platform::KeyCode key) const { return key == keys_.punch || key == keys_.kick; }
  // Novice's cap on attack buttons: false while the last second already holds its share.
  bool MayPressAttack() const;
  // Whether to start blocking now against an enemy winding up in reach, as the skill allows.
  bool WantsToBlock(const platform::GameObject& enemy, bool threatened, float dt);
  // Novice's slow start: true once the enemy has been in reach long enough.
  bool ReadyToStrike(const platform::GameObject& enemy, bool inReach, float dt);
  void Steer(const platform::Vector3& from, const platform::Vector3& to);
  void ChooseAttack();
  void Schedule(platform::KeyCode key, float delay);
  void RunTaps(float dt);
  void HoldOnly(std::initializer_list<platform::KeyCode> keys);
  // Heals when low and spends energy on the special move now and then, as a player would.
  void UseExtras(const platform::GameObject& player, float dt);
  void UseExtrasAsRegular(const platform::GameObject& player);
  // Return on the main menu (its first button, Play, has the focus), the back key on the end
  // screen (its "Main menu" button), each after a look at the screen.
  void GoRound(float dt, bool fighterPresent);
  // After the last wave no one comes any more: it leaves by the pause screen's "Main menu"
  // (the second button, below Resume), which credits the run.
  void LeaveClearedStreet(float dt);

  BotSkill skill_ = BotSkill::Expert;
  Keys keys_;
  Plan plan_ = Plan::Approach;
  float planTime_ = 0.0f;
  std::vector<Tap> taps_;
  std::vector<platform::KeyCode> held_;
  std::vector<platform::KeyCode> releaseNext_;
  int presses_ = 0;
  float extrasCooldown_ = 0.0f;
  float blockCooldown_ = 0.0f;
  bool goesRound_ = false;
  float onScreen_ = 0.0f;  // seconds spent on the current menu or end screen
  float quiet_ = 0.0f;     // seconds with no enemy left after the last wave
  float clock_ = 0.0f;     // seconds of play, for the novice's button rate
  std::deque<float> attackPresses_;
  const platform::GameObject* inReachOf_ = nullptr;  // the enemy the novice is sizing up
  float inReachFor_ = 0.0f;
  const platform::GameObject* attackSeen_ = nullptr;  // the wind-up the regular is reacting to
  float attackSeenFor_ = 0.0f;
  bool attackAnswered_ = false;
};

}  // namespace app

#pragma once
#include <deque>
#include <unordered_set>
#include <vector>

#include "app/bot/BotSkill.h"
#include "platform/GameObject.h"
#include "platform/input/KeyCode.h"

namespace app {

// Plays the fighter through the same keys a person presses: walks to the nearest enemy, lines
// up in its lane (Up/Down, alone or with Left/Right), punches and kicks in chains, jump-kicks now
// and then, blocks some of the blows it sees coming. Driven once per frame, before the frame
// runs. Asked to, it also goes round between fights: Play on the main menu, back to the menu
// from the end screen (long demos and soak runs).
//
// It knows only what the screen shows: where everyone stands, each enemy's pose (a wind-up is
// the attack pose) and the HUD's health and energy. Everything it answers, it answers late, by a
// delay drawn per event from its skill's reflexes (BotSkill.h): a wind-up in its lane (once per
// wind-up it decides whether to block), an enemy stepping into reach, the health bar running low,
// a full energy slot. A wind-up in another lane, beyond the blow's depth reach, is no threat.
//
// Beyond its reflexes: expert heals below 40 % health and tries the special now and then;
// regular heals below 30 % and fires the special once an energy slot is full; novice never uses
// specials, weapons or items and presses at most four attack buttons a second.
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

  static constexpr float kReach = 1.1f;  // horizontal distance at which to strike
  // Depth gap at which it strikes: the fighters' blows strike a box 0.9 deep around their lane,
  // so an enemy this far off it is still struck.
  // Along x, two bodies side by side in depth block each other's way in depth.
  static constexpr float kBodyClearance = 0.7f;
  static constexpr float kDepthTolerance = 0.4f;
  // How long it holds Up or Down alone, and how far in depth that must take it, before it
  // concludes those keys do not walk in depth.
  static constexpr float kDepthTrial = 0.5f;
  static constexpr float kDepthTrialDistance = 0.05f;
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

  static constexpr int kNoviceAttacksPerSecond = 4;
  static constexpr int kRegularHealPercent = 30;
  static constexpr int kExpertHealPercent = 40;

  AutoplayBot() = default;
  explicit AutoplayBot(BotSkill skill) : skill_(skill), reflexes_(ReflexesOf(skill)) {}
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
  // A wind-up it has seen and will answer once its reaction time has passed.
  struct PendingAnswer {
    const platform::GameObject* enemy;
    float after;   // its reaction time to this wind-up
    float waited;  // seconds since it saw it
  };
  // What to press this frame, from what the screen shows.
  void Decide(float dt);
  platform::GameObject* FindPlayer() const;
  platform::GameObject* NearestEnemy(const platform::GameObject& player) const;
  bool IsAttackKey(platform::KeyCode key) const { return key == keys_.punch || key == keys_.kick; }
  // Novice's cap on attack buttons: false while the last second already holds its share.
  bool MayPressAttack() const;
  // Whether the blow |enemy| winds up would reach the fighter where both stand now.
  static bool Threatens(const platform::GameObject& enemy, const platform::GameObject& player);
  // Notes the wind-ups that start in its lane and answers each one once, after its reaction
  // time: true when that answer is to block now.
  bool AnswerWindUps(const platform::GameObject& player, float dt);
  // True once the enemy has been in reach for a reaction time drawn when it stepped in.
  bool ReadyToStrike(const platform::GameObject& enemy, bool inReach, float dt);
  float Reaction() const { return DrawReaction(reflexes_); }
  void Steer(const platform::Vector3& from, const platform::Vector3& to, float dt);
  // Where Up or Down alone jumps or crouches instead of walking in depth (a keyboard set up that
  // way), it sees its fighter stay in its lane and steers in depth on diagonals from then on.
  void LearnWhetherDepthAloneWalks(bool holdingDepthAlone, float depth, float dt);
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
  BotReflexes reflexes_ = ReflexesOf(BotSkill::Expert);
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
  bool depthAloneWalks_ = true;
  float depthHeldFor_ = 0.0f;
  float depthHeldFrom_ = 0.0f;
  float onScreen_ = 0.0f;  // seconds spent on the current menu or end screen
  float quiet_ = 0.0f;     // seconds with no enemy left after the last wave
  float clock_ = 0.0f;     // seconds of play, for the novice's button rate
  std::deque<float> attackPresses_;
  const platform::GameObject* inReachOf_ = nullptr;  // the enemy it is about to strike
  float inReachFor_ = 0.0f;
  float strikeAfter_ = 0.0f;  // its reaction to that enemy stepping into reach
  // The enemies whose current wind-up it has already seen, and its answers still to come.
  std::unordered_set<const platform::GameObject*> windUpsSeen_;
  std::vector<PendingAnswer> answers_;
};

}  // namespace app

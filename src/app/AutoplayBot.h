#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/input/KeyCode.h"

namespace app {

// Plays the fighter through the same keys a person presses: walks to the nearest enemy, lines
// up in depth, punches and kicks in chains, jump-kicks now and then, blocks sometimes. Driven
// once per frame, before the frame runs. Asked to, it also goes round between fights: Play on
// the main menu, back to the menu from the end screen (long demos and soak runs).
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

  AutoplayBot() = default;
  explicit AutoplayBot(Keys keys) : keys_(keys) {}
  void Tick(float dt);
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
  void Steer(const platform::Vector3& from, const platform::Vector3& to);
  void ChooseAttack();
  void Schedule(platform::KeyCode key, float delay);
  void RunTaps(float dt);
  void HoldOnly(std::initializer_list<platform::KeyCode> keys);
  // Heals when low and spends energy on the special move now and then, as a player would.
  void UseExtras(const platform::GameObject& player, float dt);
  // Return on the main menu (its first button, Play, has the focus), the back key on the end
  // screen (its "Main menu" button), each after a look at the screen.
  void GoRound(float dt, bool fighterPresent);
  // After the last wave no one comes any more: it leaves by the pause screen's "Main menu"
  // (the second button, below Resume), which credits the run.
  void LeaveClearedStreet(float dt);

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
};

}  // namespace app

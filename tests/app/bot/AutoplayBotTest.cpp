#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "TestRuntime.h"
#include "app/bot/AutoplayBot.h"
#include "combat/HealthSystem.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyStateSeam.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

using app::AutoplayBot;
using app::BotSkill;
using game::UNITSTATE;
using platform::Input;
using platform::KeyCode;
using platform::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

// The bot against one scripted enemy: the enemy winds up or steps into reach on cue, and the
// bot's reaction is read off the keys it holds, frame by frame, as a person's would be watched.
class AutoplayBotReactionTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto& fighter = scene().CreateGameObject("Fighter");
    fighter.SetTag("Player");
    fighter.AddComponent<game::HealthSystem>();
    fighter.AddComponent<platform::CapsuleCollider>().radius = 0.3f;
    auto& enemy = scene().CreateGameObject("Scripted");
    enemy.SetTag("Enemy");
    enemy_ = &enemy;
    actions_ = &enemy.AddComponent<game::EnemyActions>();
  }

  void Place(float x, float z) { enemy_->transform().SetPosition(Vector3(x, 0.0f, z)); }
  void Pose(UNITSTATE state) { game::EnemyStateSeam::Set(*actions_, state); }

  // Ticks until |pressed| holds or |limit| seconds pass: the seconds from the first frame it could
  // see the cue to the frame its answer shows.
  template <typename Pressed>
  std::optional<double> Until(AutoplayBot& bot, Pressed pressed, float limit) {
    for (int frame = 0; static_cast<float>(frame) * kFrame < limit; ++frame) {
      bot.Tick(kFrame);
      if (pressed()) return frame * static_cast<double>(kFrame);
    }
    return std::nullopt;
  }
  void Idle(AutoplayBot& bot, float seconds) {
    for (int i = 0; static_cast<float>(i) * kFrame < seconds; ++i) bot.Tick(kFrame);
  }

  // Wind-ups in reach, one at a time, each held |windUp| seconds: when it blocked, how soon.
  std::vector<double> BlocksAgainstWindUps(AutoplayBot& bot, int count, float z, int& seen) {
    std::vector<double> delays;
    Place(1.0f, z);
    Idle(bot, 1.0f);
    for (seen = 0; seen < count; ++seen) {
      Pose(UNITSTATE::ATTACK);
      if (auto d = Until(
              bot, [] { return Input::GetKey(KeyCode::C); }, 1.0f))
        delays.push_back(*d);
      Pose(UNITSTATE::IDLE);
      Idle(bot, 2.0f);  // the guard drops and its cooldown runs out
    }
    return delays;
  }

  // Steps into reach from afar: how soon the first blow or jump goes out.
  std::vector<double> StrikesOnStepsIn(AutoplayBot& bot, int count) {
    std::vector<double> delays;
    for (int i = 0; i < count; ++i) {
      Place(6.0f, 0.0f);
      Idle(bot, 2.0f);
      Place(1.0f, 0.0f);
      const auto attacking = [] {
        return Input::GetKey(KeyCode::Z) || Input::GetKey(KeyCode::X) || Input::GetKey(KeyCode::Space);
      };
      if (auto d = Until(bot, attacking, 2.0f)) delays.push_back(*d);
    }
    return delays;
  }

  platform::GameObject* enemy_ = nullptr;
  game::EnemyActions* actions_ = nullptr;
};

struct SkillCase {
  BotSkill skill;
  double median;
  double floor;
  int blockPercent;
};

// Each skill's handicaps, observed: the median and the fastest of its reactions (to a wind-up and
// to an enemy stepping into reach) and how many wind-ups it blocks, each decided once.
TEST_F(AutoplayBotReactionTest, EachSkillAnswersAsLateAsItsReflexes) {
  const SkillCase cases[] = {
      {BotSkill::Expert, 0.22, 0.15, 80}, {BotSkill::Regular, 0.30, 0.20, 50}, {BotSkill::Novice, 0.45, 0.30, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(app::BotSkillName(c.skill));
    constexpr int kTrials = 300;
    AutoplayBot bot(c.skill);
    int seen = 0;
    const auto blocks = BlocksAgainstWindUps(bot, kTrials, 0.0f, seen);
    if (c.blockPercent == 0) {
      EXPECT_TRUE(blocks.empty()) << "it never blocks";
    } else {
      ASSERT_GT(blocks.size(), 50u);
      // A frame's rounding at most on top of the drawn delay.
      EXPECT_NEAR(Median(blocks), c.median, 0.02);
      EXPECT_GE(*std::min_element(blocks.begin(), blocks.end()), c.floor - 1e-6) << "no block sooner than the floor";
      EXPECT_LT(*std::min_element(blocks.begin(), blocks.end()), c.floor + 0.04) << "the floor is reached now and then";
      EXPECT_NEAR(100.0 * static_cast<double>(blocks.size()) / seen, c.blockPercent, 8.0);
    }
    const auto strikes = StrikesOnStepsIn(bot, 200);
    ASSERT_EQ(strikes.size(), 200u) << "it strikes every enemy that steps into reach";
    EXPECT_NEAR(Median(strikes), c.median, 0.02);
    EXPECT_GE(*std::min_element(strikes.begin(), strikes.end()), c.floor - 1e-6);
    // What was seen, for whoever reads the run.
    std::printf("%s: blocks %zu of %d wind-ups, median %.3f s, fastest %.3f s; strikes median %.3f s, fastest %.3f s\n",
                app::BotSkillName(c.skill), blocks.size(), seen, blocks.empty() ? 0.0 : Median(blocks),
                blocks.empty() ? 0.0 : *std::min_element(blocks.begin(), blocks.end()), Median(strikes),
                *std::min_element(strikes.begin(), strikes.end()));
  }
}

// A wind-up held on and on is answered once: a refused block is not tried again on later frames.
TEST_F(AutoplayBotReactionTest, AWindUpIsDecidedOnceAndOtherLanesAreNoThreat) {
  AutoplayBot bot(BotSkill::Regular);
  int blocked = 0;
  Place(1.0f, 0.0f);
  Idle(bot, 1.0f);
  for (int i = 0; i < 100; ++i) {
    Pose(UNITSTATE::ATTACK);
    int pressesInThisWindUp = 0;
    bool held = false;
    for (int f = 0; f < 240; ++f) {  // four seconds of one wind-up
      bot.Tick(kFrame);
      const bool now = Input::GetKey(KeyCode::C);
      if (now && !held) ++pressesInThisWindUp;
      held = now;
    }
    EXPECT_LE(pressesInThisWindUp, 1);
    blocked += pressesInThisWindUp;
    Pose(UNITSTATE::IDLE);
    Idle(bot, 2.0f);
  }
  EXPECT_GT(blocked, 30);
  EXPECT_LT(blocked, 70);

  // Beyond the blow's depth reach (half its hitZRange and the fighter's body), another lane.
  AutoplayBot expert(BotSkill::Expert);
  int seen = 0;
  const float otherLane = actions_->hitZRange * 0.5f + 0.3f + 0.05f;
  EXPECT_TRUE(BlocksAgainstWindUps(expert, 40, otherLane, seen).empty());
  EXPECT_FALSE(BlocksAgainstWindUps(expert, 40, otherLane - 0.1f, seen).empty()) << "just inside it, it is";
}

// Lined up along x but in another lane, it walks in depth with Up or Down alone; off in both, on
// a diagonal; level with the enemy's body, it sidesteps along x while it changes lane.
TEST_F(AutoplayBotReactionTest, SteersInDepthWithUpAndDownAloneOrOnADiagonal) {
  struct Case {
    float x, z;
    std::vector<KeyCode> held;
  };
  // The street's far side, up the screen, is +z.
  const Case cases[] = {{1.0f, 2.0f, {KeyCode::UpArrow}},
                        {1.0f, -2.0f, {KeyCode::DownArrow}},
                        {0.3f, 2.0f, {KeyCode::LeftArrow, KeyCode::UpArrow}},
                        {-0.3f, -2.0f, {KeyCode::RightArrow, KeyCode::DownArrow}},
                        {5.0f, 2.0f, {KeyCode::RightArrow, KeyCode::UpArrow}},
                        {-5.0f, -2.0f, {KeyCode::LeftArrow, KeyCode::DownArrow}},
                        {5.0f, 0.0f, {KeyCode::RightArrow}}};
  for (const auto& c : cases) {
    Input::ReleaseAll();
    AutoplayBot bot;
    Place(c.x, c.z);
    bot.Tick(kFrame);
    for (KeyCode k : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow}) {
      const bool expected = std::find(c.held.begin(), c.held.end(), k) != c.held.end();
      EXPECT_EQ(Input::GetKey(k), expected) << "enemy at " << c.x << ", " << c.z << " key " << static_cast<int>(k);
    }
  }
}

}  // namespace

namespace {

// Where Up alone does not walk in depth (the old keyboard rule jumps), the bot sees its fighter
// stay in its lane and goes over to diagonals.
TEST_F(AutoplayBotReactionTest, WhereUpAloneDoesNotWalkInDepthItSteersOnDiagonals) {
  AutoplayBot bot;
  Place(1.0f, 2.0f);
  bot.Tick(kFrame);
  ASSERT_TRUE(Input::GetKey(KeyCode::UpArrow));
  ASSERT_FALSE(Input::GetKey(KeyCode::RightArrow));
  Idle(bot, AutoplayBot::kDepthTrial + 0.1f);  // this fighter never moves
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow)) << "on a diagonal now";
}

}  // namespace

/*
 * Checks that being hit, being knocked down and using the special move send haptic pulses, that a
 * blocked blow sends none, and that the player's rumble switch silences them. PulseLog records
 * what the pulse event carries while the fixtures drive the fight. A log hears nothing sent before
 * it was built, so it has to exist before the blow or key press under test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FightFixture.h"
#include "MyPlayerFixture.h"
#include "combat/Rumble.h"
#include "platform/input/Haptics.h"
#include "progress/PlayerPreferences.h"

namespace {

// Every pulse the game asks the front ends for.
struct PulseLog {
  // The handler captures this, so a log must stay where it was built: a copy would leave the
  // handler filling the first object's vector.
  PulseLog() {
    subscription =
        platform::Haptics::OnPulse.Subscribe([this](platform::HapticPulse pulse) { pulses.push_back(pulse); });
  }
  int Count(const platform::HapticPulse& kind) const {
    int n = 0;
    for (const auto& pulse : pulses)
      n += pulse.low == kind.low && pulse.high == kind.high && pulse.seconds == kind.seconds;
    return n;
  }
  std::vector<platform::HapticPulse> pulses;
  platform::Subscription subscription;
};

game::DamageObject Blow(bool knockDown) {
  game::DamageObject record;
  record.damage = 1;
  record.collDistance = 0.8f;
  record.collHeight = 1.2f;
  record.knockDown = knockDown;
  return record;
}

class RumbleFightTest : public fight_testing::FightTest {};

TEST_F(RumbleFightTest, AHitTakenAndAKnockdownRumbleAndNothingDoesWhenTheSwitchIsOff) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    game::PlayerPreferences::Current().rumble = on;
    PulseLog heard;
    SpawnFighter();
    StrikeFighter(Blow(false), 1.0f);
    EXPECT_EQ(heard.Count(game::Rumble::kHitTaken), on ? 1 : 0);
    EXPECT_EQ(heard.Count(game::Rumble::kKnockdown), 0) << "a stun is no knockdown";
    Wait(1.0f);
    StrikeFighter(Blow(true), 1.0f);
    EXPECT_EQ(heard.Count(game::Rumble::kKnockdown), on ? 1 : 0);
    // One hit pulse and one knockdown pulse are counted above, so a total of 3 allows exactly one
    // more and a stray pulse fails here.
    EXPECT_EQ(heard.pulses.size(), on ? 3u : 0u);
    scene().Destroy(fighter);
    Steps(1);
  }
}

TEST_F(RumbleFightTest, ABlockedBlowDoesNotRumble) {
  PulseLog heard;
  SpawnFighter();
  platform::Input::SetKey(platform::KeyCode::C, true);
  Steps(2);
  StrikeFighter(Blow(false), 1.0f);
  EXPECT_TRUE(heard.pulses.empty());
}

class RumbleSpecialTest : public player_testing::TrainingTest {};

TEST_F(RumbleSpecialTest, TheSpecialRumblesOnceItRunsAndNotWhenTheSwitchIsOff) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    game::PlayerPreferences::Current().rumble = on;
    LoadTraining();
    ChargeEnergyByPunching();
    // Built after the charging, so pulses sent during the punches stay out of it.
    PulseLog heard;
    Tap("Special");
    EXPECT_EQ(heard.Count(game::Rumble::kSpecial), on ? 1 : 0);
  }
}

}  // namespace

/*
 * Checks the music and sound switches: how stored options set them, how they turn back into
 * options, and when they reach the store. Most tests start from option text placed in the
 * key-value store, flip switches on the manager and compare its options or the stored text. Others
 * cover running without a repository, without an initialised player or without a manager at all.
 * Switching alone never writes to the store here; a repository's Save does.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SoundFixture.h"

namespace {

// The two flags are the switch positions expected after Init has read the text.
struct StoredCase {
  const char* label;
  const char* stored;  // the "options" text; "" when nothing is stored
  bool music;
  bool sound;
};

class SoundManagerSwitchesTest : public testing_support::SoundTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SoundManagerSwitchesTest, InitTurnsTheStoredOptionsIntoTheSwitches) {
  const StoredCase& c = GetParam();
  InitWithStoredOptions(c.stored);
  EXPECT_EQ(manager->MusicActive(), c.music);
  EXPECT_EQ(manager->SoundActive(), c.sound);
  // Written back as 1 or 0, whatever value the store held.
  const game::Options& current = manager->CurrentOptions();
  EXPECT_EQ(current.music, c.music ? 1 : 0);
  EXPECT_EQ(current.sound, c.sound ? 1 : 0);
}

// Just the value 1 counts as on, so both 2 and -1 read as off. Missing or unreadable text gives
// the defaults, with both switches on.
INSTANTIATE_TEST_SUITE_P(Stored, SoundManagerSwitchesTest,
                         ::testing::Values(StoredCase{"FreshInstall", "", true, true},
                                           StoredCase{"MusicOff", R"({"music":0,"sound":1})", false, true},
                                           StoredCase{"SoundOff", R"({"music":1,"sound":0})", true, false},
                                           StoredCase{"TwoMeansOff", R"({"music":2,"sound":-1})", false, false},
                                           StoredCase{"Unreadable", "{not json", true, true}),
                         [](const auto& test) { return std::string(test.param.label); });

class SoundManagerTest : public testing_support::SoundTest {};

TEST_F(SoundManagerTest, CurrentOptionsAfterSwitchingSoundOffStoresSoundZero) {
  InitWithStoredOptions(R"({"music":1,"sound":1})");
  manager->SetSoundActive(false);
  const game::Options& current = manager->CurrentOptions();
  EXPECT_EQ(current.sound, 0);
  EXPECT_EQ(current.music, 1);

  // What the options window does when it closes.
  game::StowboxOptionRepository repository;
  // This is a different repository object from the one the manager was given; both work on the
  // same key of the default store.
  repository.Save(manager->CurrentOptions());
  const auto stored = nlohmann::json::parse(platform::KeyValueStore::Default().Get(game::StowboxOptionRepository::Key));
  // Compares parsed values, so field order and spacing in the stored text do not matter.
  EXPECT_EQ(stored, nlohmann::json::parse(R"({"music":1,"sound":0})"));
}

TEST_F(SoundManagerTest, SwitchesOnlyReachTheStoreThroughAnExplicitSave) {
  InitWithStoredOptions(R"({"music":1,"sound":1})");
  manager->SetMusicActive(false);
  manager->SetSoundActive(false);
  // Compares the raw text, which would show even a rewrite that kept the same values.
  EXPECT_EQ(platform::KeyValueStore::Default().Get(game::StowboxOptionRepository::Key), R"({"music":1,"sound":1})");
}

TEST_F(SoundManagerTest, WithoutARepositoryTheSwitchesStayOnAndTheSlipIsLogged) {
  manager->Init(nullptr);
  EXPECT_TRUE(manager->MusicActive());
  EXPECT_TRUE(manager->SoundActive());
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no option repository"));
}

TEST_F(SoundManagerTest, MusicSwitchBeforeThePlayerIsInitialisedOnlyStoresTheValue) {
  manager->SetMusicActive(false);
  // Going from off to on restarts a remembered theme in a running player; here Init has not run,
  // so the manager has nothing to start.
  manager->SetMusicActive(true);
  EXPECT_TRUE(manager->MusicActive());
  EXPECT_TRUE(recorder().events().empty());
}

TEST_F(SoundManagerTest, InstanceIsTheScenesManagerAndNullOnceItIsGone) {
  EXPECT_EQ(game::SoundManager::Instance(), manager);
  scene().Destroy(root);
  // Holds straight after Destroy, before the frame that removes the object, so callers in the same
  // frame already get null.
  EXPECT_EQ(game::SoundManager::Instance(), nullptr) << "a manager being destroyed no longer answers";
  Frames(1);
  EXPECT_EQ(game::SoundManager::Instance(), nullptr);
}

TEST_F(SoundManagerTest, PlayerWithoutASoundManagerPlaysWithBothSwitchesOn) {
  // The fixture's manager has to be gone before the bare player is initialised, or that player
  // could find it. The fixture's root, player, manager and source pointers must not be used after
  // this.
  scene().Destroy(root);
  Frames(1);
  auto& bare = scene().CreateGameObject("BarePlayer");
  auto& barePlayer = bare.AddComponent<game::AudioPlayer>();
  auto& source = scene().CreateGameObject("Speaker", &bare.transform()).AddComponent<platform::AudioSource>();
  barePlayer.source = &source;
  // One source serves both roles, so the effect and the theme below are played on the same object.
  barePlayer.bgmSource = &source;
  barePlayer.AudioList = {Item("Punch", {Clip("punch")})};
  barePlayer.MainThemesList = {Item("Music", {Clip("fight", 2.0f)})};
  barePlayer.Init();
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no SoundManager"));
  barePlayer.PlaySFX("Punch");
  barePlayer.PlayMusic("Music");
  // With no manager to ask, the player treats both switches as on, so the effect and the theme
  // each play once.
  EXPECT_EQ(recorder().PlayCount("punch"), 1);
  EXPECT_EQ(recorder().PlayCount("fight"), 1);
}

}  // namespace

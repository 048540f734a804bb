/*
 * Brings up the "AudioPlayer" prefab and checks, through a recording output, which clips are
 * played, on which source and when. Bootstrap() loads the prefab, hands the option repository to
 * the sound manager and then starts the player, and it has to run before a test plays anything.
 * Sounds are requested from the player itself or through the static GlobalAudioPlayer. The
 * recorder and the log keep adding up during a test, so the tests clear them before the part they
 * measure.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/StowboxOptionRepository.h"
#include "services/AudioPlayer.h"
#include "services/GlobalAudioPlayer.h"
#include "services/SoundManager.h"

namespace app {
void RegisterAudioTypes();
void RegisterProgressTypes();
void RegisterSoundTypes();
}  // namespace app

namespace {

using platform::Log;

// The shipped "AudioPlayer" resource, brought up in the bootstrap's order.
class AudioPlayerContentTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterAudioTypes();
    app::RegisterProgressTypes();
    app::RegisterSoundTypes();
  }

  void Bootstrap(const std::string& storedOptions = "") {
    // Written before the repository is created and the manager reads it. Without an argument the
    // store is left as it is, which the last test uses to start again with the switches it has
    // saved.
    if (!storedOptions.empty())
      platform::KeyValueStore::Default().Set(game::StowboxOptionRepository::Key, storedOptions);
    auto prefab = platform::Resources::LoadPrefab("AudioPlayer");
    // A failed ASSERT leaves only this function and not the test that called it, so the test runs
    // on with whatever the pointers held before.
    ASSERT_TRUE(prefab);
    object = scene().Instantiate(*prefab);
    ASSERT_NE(object, nullptr);
    player = object->GetComponent<game::AudioPlayer>();
    manager = object->GetComponent<game::SoundManager>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(manager, nullptr);
    // Shared with the manager, so a test can save and load through the same object the manager was
    // given.
    repository = std::make_shared<game::StowboxOptionRepository>();
    manager->Init(repository);
    player->Init();
  }

  platform::RecordingAudioOutput& recorder() { return *platform::Audio::recording(); }
  int ProblemLines() const {
    int n = 0;
    // Every level but Plain counts as a problem, warnings among them.
    for (const auto& e : log.entries()) n += e.level == Log::Level::Plain ? 0 : 1;
    return n;
  }

  // Set by Bootstrap(). Once the object is destroyed, this pointer and the two below it are stale
  // until the next Bootstrap().
  platform::GameObject* object = nullptr;
  game::AudioPlayer* player = nullptr;
  game::SoundManager* manager = nullptr;
  std::shared_ptr<game::StowboxOptionRepository> repository;
};

TEST_F(AudioPlayerContentTest, LoadsCleanlyWithBothSourcesAndTheSettingsVolumes) {
  Bootstrap();
  // Stricter than ProblemLines(): any entry at all fails the test, even a Plain one.
  for (const auto& e : log.entries()) ADD_FAILURE() << e.message;
  ASSERT_TRUE(player->source);
  ASSERT_TRUE(player->bgmSource);
  // Effects and music need a source each. The tests below expect the effects on SFXSource and the
  // themes on MusicSource.
  EXPECT_NE(player->source.get(), player->bgmSource.get());
  // These repeat the shipped volumes, so a change to the content has to be made here too.
  EXPECT_FLOAT_EQ(player->musicVolume, 0.89f);
  EXPECT_FLOAT_EQ(player->sfxVolume, 0.97f);
  for (const auto* table : {&player->AudioList, &player->MainThemesList}) {
    // An item holds a list of clips, and an empty list would leave its name with nothing to play.
    for (const auto& item : *table) EXPECT_FALSE(item.clip.empty()) << item.name;
  }
}

TEST_F(AudioPlayerContentTest, EverySoundTheGameNamesPlays) {
  Bootstrap();
  log.Clear();
  // Names the code plays, and the names the fighters, enemies, weapons and animations are authored with.
  for (const std::string name : {"FootStep",
                                 "DefendHit",
                                 "Drop",
                                 "EnemyGroundPunchHit",
                                 "EnemyDeath",
                                 "ButtonStart",
                                 "JumpUp",
                                 "JumpLand",
                                 "PunchWhoosh",
                                 "KickWhoosh",
                                 "PunchHit",
                                 "KickHit",
                                 "HeavyHit",
                                 "BatHit",
                                 "KnifeHit",
                                 "WeaponBreak",
                                 "GunShot",
                                 "WeaponPickup",
                                 "HealthPickup",
                                 "PlayerHitVoice",
                                 "PlayerKnockdownVoice",
                                 "PlayerDeathVoice"}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so the first recorded play belongs to this sound and not to the one
    // before.
    recorder().Clear();
    game::GlobalAudioPlayer::PlaySFX(name);
    const auto plays = recorder().plays();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays[0].object, "SFXSource");
    EXPECT_TRUE(plays[0].oneShot);
    // A play at zero volume would be recorded too, though nobody could hear it.
    EXPECT_GT(plays[0].volume, 0.0f);
  }
  EXPECT_EQ(ProblemLines(), 0);
  // ProblemLines() passes over Plain entries, so the message for an unknown name is also looked
  // for by its text.
  EXPECT_FALSE(log.Contains("no sfx found with name: "));
}

// The short effects are made when the player starts, so a fight's first punch does not stop the
// frame to synthesise its sound; the long themes wait until they are played.
TEST_F(AudioPlayerContentTest, EffectsAreMadeAtStartAndThemesAtTheirFirstPlay) {
  Bootstrap();
  for (const auto& item : player->AudioList) {
    for (const auto& clip : item.clip) EXPECT_TRUE(clip->synthesised()) << item.name;
  }
  // Still not made after the bootstrap. This has to be checked before PlayMusic, which is what
  // causes a theme to be made.
  for (const auto& item : player->MainThemesList) {
    for (const auto& clip : item.clip) EXPECT_FALSE(clip->synthesised()) << item.name;
  }
  player->PlayMusic("Music");
  Advance(0.1f);
  EXPECT_TRUE(platform::Resources::Load<platform::AudioClip>("Audio/Music")->synthesised());
}

TEST_F(AudioPlayerContentTest, BothThemesLoopOnTheMusicSource) {
  Bootstrap();
  for (const std::string theme : {"Music", "MenuMusic"}) {
    SCOPED_TRACE(theme);
    recorder().Clear();
    // In the second round the first theme is still on the source, so this also covers the change
    // from one theme to another, which must record a single play.
    player->PlayMusic(theme);
    const auto plays = recorder().plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].object, "MusicSource");
    EXPECT_EQ(plays[0].clip, "Audio/" + theme);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_TRUE(player->bgmSource->isPlaying());
  }
}

TEST_F(AudioPlayerContentTest, StoredSwitchesGateALevelAndTheOptionsWindowStoresTheChange) {
  Bootstrap(R"({"music":0,"sound":0})");
  player->PlayMusic("Music");  // the bootstrap's last step
  game::GlobalAudioPlayer::PlaySFX("FootStep");
  Advance(0.5f);
  // Looks at all events and not just the plays: with both switches off, the output must not be
  // touched.
  EXPECT_TRUE(recorder().events().empty());

  // The player turns both on in the options window, plays a while, then closes the window.
  manager->SetMusicActive(true);
  // PlayMusic is not called again after the switches are turned on. The theme that was asked for
  // while music was off has to start by itself.
  manager->SetSoundActive(true);
  game::GlobalAudioPlayer::PlaySFX("ButtonStart");
  Advance(2.0f);
  EXPECT_TRUE(player->bgmSource->isPlaying()) << "the theme loops";
  // Still one play after two seconds, so looping does not count as a new play.
  EXPECT_EQ(recorder().PlayCount("Audio/Music"), 1);
  // The name in the list and the clip can differ: "ButtonStart" plays the clip UIClick.
  EXPECT_EQ(recorder().PlayCount("Audio/UIClick"), 1);
  // The switches changed in the manager reach the store only through this save, and the second
  // bootstrap depends on it.
  repository->Save(manager->CurrentOptions());
  EXPECT_EQ(repository->Load().music, 1);
  EXPECT_EQ(repository->Load().sound, 1);

  // The fighter dies: the game manager stops the music; the next level reads the stored switches.
  player->StopCurrentMusic();
  EXPECT_FALSE(player->bgmSource->isPlaying());
  scene().Destroy(object);
  Frames(1);
  // The static reference has to read as empty once the player is destroyed, which is what lets the
  // next call do nothing.
  EXPECT_FALSE(game::GlobalAudioPlayer::audioPlayer);
  game::GlobalAudioPlayer::PlaySFX("FootStep");  // between levels: nothing, no crash
  // Drops the theme's play from the first level, so the count of 1 at the end belongs to the
  // second.
  recorder().Clear();
  // No options are passed, so the saved ones decide. Had the zeros from the start remained in the
  // store, the theme would not be played.
  Bootstrap();
  player->PlayMusic("Music");
  EXPECT_EQ(recorder().PlayCount("Audio/Music"), 1);
}

}  // namespace

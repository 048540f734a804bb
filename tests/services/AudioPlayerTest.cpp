/*
 * Drives the audio player against a recording output and checks which clip started, on which
 * source and at what volume, along with what was logged. Item lists are filled before the
 * initialisation that also publishes the player to the static entry point; plays follow, and the
 * recorded events are read back. Effects are expected at item volume times the perceptual gain of
 * the slider, themes likewise with the music slider. The sound and music switches sit in a
 * separate component that some tests flip between plays. The last part loads a player from JSON
 * text with faulty items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "SoundFixture.h"
#include "platform/audio/AudioMixer.h"
#include "progress/PlayerPreferences.h"

namespace {

using platform::Audio;
using platform::Log;

// Must stay in step with the 0.8 that SoundTest::SetUp stores in sfxVolume.
const float kSfxGain = platform::AudioMixer::PerceptualGain(0.8f);  // the fixture's effects slider

class AudioPlayerTest : public testing_support::SoundTest {
 protected:
  // The base SetUp has to run first, because it creates the player whose lists are filled here.
  // Init comes later, in each test, so a test can still replace items or sources before it.
  void SetUp() override {
    SoundTest::SetUp();
    player->AudioList = {Item("Punch", {Clip("punch")}, 0.5f), Item("FootStep", {Clip("step")}, 1.0f, true)};
    // Four seconds instead of the default 0.2 lets a test advance one second and still read a play
    // position near 1.0, before the loop wraps.
    player->MainThemesList = {Item("Music", {Clip("fight", 4.0f), Clip("fight-alt", 4.0f)}, 0.6f),
                              Item("MenuMusic", {Clip("menu", 4.0f)})};
  }
  int NoSfxLines() const {
    int n = 0;
    // rfind with start 0 can match only at index 0, so this is a starts-with test: the prefix in
    // the middle of a message does not count.
    for (const auto& e : log.entries()) n += e.message.rfind("no sfx found with name: ", 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(AudioPlayerTest, EffectPlaysOnceOnTheEffectSourceAtItemTimesMasterVolume) {
  InitWithStoredOptions("");
  game::GlobalAudioPlayer::PlaySFX("Punch");
  // The position is 40 units out, yet the volume expected below is the full 1.0 times the gain:
  // distance does not make an effect quieter.
  game::GlobalAudioPlayer::PlaySFXAtPosition("FootStep", platform::Vector3(40.0f, 0.0f, 3.0f));

  const auto plays = PlaysOn("SFX");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "punch");
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f * kSfxGain) << "the slider's 0.8 through the perceptual curve";
  EXPECT_EQ(plays[1].clip, "step");
  EXPECT_FLOAT_EQ(plays[1].volume, 1.0f * kSfxGain);
  EXPECT_TRUE(sfx->loop()) << "the source takes the loop flag of the last item played";
  EXPECT_TRUE(PlaysOn("BGM").empty());
  EXPECT_EQ(NoSfxLines(), 0);
}

TEST_F(AudioPlayerTest, WithSoundOffNothingPlaysAndNothingIsLoggedEvenForUnknownNames) {
  InitWithStoredOptions(R"({"music":1,"sound":0})");
  log.Clear();
  player->PlaySFX("Punch");
  // The switch is tested before the name lookup; otherwise this unknown name would leave a "no sfx
  // found" line.
  player->PlaySFX("NoSuchSound");
  game::GlobalAudioPlayer::PlaySFX("Punch");
  EXPECT_TRUE(PlaysOn("SFX").empty());
  EXPECT_TRUE(log.entries().empty());

  manager->SetSoundActive(true);
  player->PlaySFX("Punch");
  EXPECT_EQ(PlaysOn("SFX").size(), 1u) << "the switch is read at every play";
}

TEST_F(AudioPlayerTest, NamesThatMatchNoItemAreLoggedAndIgnored) {
  InitWithStoredOptions("");
  log.Clear();
  player->PlaySFX("NoSuchSound");
  player->PlaySFX("punch");  // names are case-sensitive
  EXPECT_TRUE(recorder().plays().empty());
  EXPECT_TRUE(log.Contains(Log::Level::Plain, "no sfx found with name: NoSuchSound"));
  EXPECT_TRUE(log.Contains(Log::Level::Plain, "no sfx found with name: punch"));
  EXPECT_EQ(NoSfxLines(), 2);
}

TEST_F(AudioPlayerTest, EveryItemOfOneNamePlaysOverlapping) {
  player->AudioList.push_back(Item("Punch", {Clip("grunt")}, 0.25f));
  InitWithStoredOptions("");
  player->PlaySFX("Punch");
  const auto plays = PlaysOn("SFX");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "punch");
  EXPECT_EQ(plays[1].clip, "grunt");
  EXPECT_FLOAT_EQ(plays[1].volume, 0.25f * kSfxGain);
  // No time passes between the play and this count, so both 0.2-second clips are still sounding.
  EXPECT_EQ(Audio::mixer().voiceCount(), 2u) << "the second one-shot does not cut the first";
}

TEST_F(AudioPlayerTest, AnEffectWithThreeClipsPicksEachWithEqualChance) {
  player->AudioList = {Item("Hit", {Clip("a", 0.01f), Clip("b", 0.01f), Clip("c", 0.01f)})};
  InitWithStoredOptions("");
  constexpr int kPlays = 3000;
  for (int i = 0; i < kPlays; ++i) player->PlaySFX("Hit");
  int total = 0;
  for (const char* clip : {"a", "b", "c"}) {
    const int n = recorder().PlayCount(clip);
    total += n;
    // Seeded generator: a fair pick lands near 1000 each; a skewed or fixed pick does not.
    EXPECT_GT(n, 880) << clip;
    // With 3000 plays and a chance of 1/3 the standard deviation is about 26, so the margin of 120
    // on either side of 1000 is more than four and a half deviations.
    EXPECT_LT(n, 1120) << clip;
  }
  EXPECT_EQ(total, kPlays);
}

TEST_F(AudioPlayerTest, AnItemWithoutClipsIsLoggedOnceAndSkippedWhileItsNamesakesStillPlay) {
  // Two items share the name "Hit" and the empty one comes first, so a lookup that stopped at the
  // first match would play nothing.
  player->AudioList = {Item("Hit", {}), Item("Hit", {Clip("hit")}), Item("Silent", {})};
  InitWithStoredOptions("");
  log.Clear();
  player->PlaySFX("Hit");
  player->PlaySFX("Hit");
  player->PlaySFX("Silent");
  EXPECT_EQ(recorder().PlayCount("hit"), 2);
  EXPECT_EQ(log.Count("sfx \"Hit\" has no clips"), 1);
  EXPECT_EQ(log.Count("sfx \"Silent\" has no clips"), 1);
  EXPECT_EQ(NoSfxLines(), 0) << "the name was found; only its clips are missing";
}

TEST_F(AudioPlayerTest, GlobalEntryPointNeedsAnInitialisedLivePlayerAndAName) {
  // Only the switches are initialised here. InitWithStoredOptions would also run player->Init,
  // which is what makes the player reachable through the static call.
  manager->Init(std::make_shared<game::StowboxOptionRepository>());
  game::GlobalAudioPlayer::PlaySFX("Punch");
  EXPECT_TRUE(recorder().plays().empty()) << "no player until Init";

  player->Init();
  log.Clear();
  game::GlobalAudioPlayer::PlaySFX("");
  EXPECT_TRUE(recorder().plays().empty());
  EXPECT_TRUE(log.entries().empty()) << "an empty name is not even looked up";

  scene().Destroy(root);
  // The frame lets the destruction take effect. From here the fixture's pointers to root and the
  // objects on it must not be used, so the checks go through the static entry point and the
  // recorder.
  Frames(1);
  game::GlobalAudioPlayer::PlaySFX("Punch");
  EXPECT_TRUE(recorder().plays().empty());
  EXPECT_FALSE(game::GlobalAudioPlayer::audioPlayer);
}

TEST_F(AudioPlayerTest, MissingSourcesAreReportedAtInitAndPlayNothing) {
  player->source = nullptr;
  player->bgmSource = nullptr;
  InitWithStoredOptions("");
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "no source for sound effects"));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "no source for music"));
  player->PlaySFX("Punch");
  player->PlayMusic("Music");
  player->StopCurrentMusic();
  // events() holds stops as well as plays, so this also covers StopCurrentMusic.
  EXPECT_TRUE(recorder().events().empty());
}

TEST_F(AudioPlayerTest, ThemePlaysItsFirstClipLoopedAtThemeTimesMusicVolume) {
  InitWithStoredOptions("");
  player->PlayMusic("Music");
  auto plays = PlaysOn("BGM");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "fight");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.6f * platform::AudioMixer::PerceptualGain(0.5f));
  EXPECT_TRUE(bgm->isPlaying());

  // A new theme replaces the old one on the same source.
  player->PlayMusic("MenuMusic");
  EXPECT_EQ(PlaysOn("BGM").back().clip, "menu");
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_EQ(player->lastThemePlayed, "MenuMusic");
}

TEST_F(AudioPlayerTest, UnknownThemePlaysNothingAndLogsNothing) {
  InitWithStoredOptions("");
  log.Clear();
  player->PlayMusic("Credits");
  EXPECT_TRUE(recorder().events().empty());
  EXPECT_TRUE(log.entries().empty());
  // The requested name is remembered even though no theme matches it.
  EXPECT_EQ(player->lastThemePlayed, "Credits");
}

TEST_F(AudioPlayerTest, ThemeWithoutClipsIsLoggedAndSkipped) {
  player->MainThemesList = {Item("Music", {})};
  InitWithStoredOptions("");
  player->PlayMusic("Music");
  EXPECT_FALSE(bgm->isPlaying());
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "theme \"Music\" has no clips"));
}

TEST_F(AudioPlayerTest, MusicSwitchStopsTheThemeAndRestartsItFromTheBeginning) {
  InitWithStoredOptions("");
  player->PlayMusic("Music");
  Advance(1.0f);
  ASSERT_TRUE(bgm->isPlaying());
  // Shows that the theme has moved on from its start, so a position of 0.0 after the switch means
  // a restart and not a resume.
  ASSERT_GT(Audio::mixer().Voices().front().position, 0.9);

  manager->SetMusicActive(false);
  EXPECT_FALSE(bgm->isPlaying());
  EXPECT_FALSE(manager->MusicActive());

  manager->SetMusicActive(true);
  ASSERT_TRUE(bgm->isPlaying());
  const auto plays = PlaysOn("BGM");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].clip, "fight");
  // The stopped voice may still be fading out; the newest voice is the restarted theme.
  const auto voices = Audio::mixer().Voices();
  ASSERT_FALSE(voices.empty());
  // Ids grow with each new voice, so the highest id marks the latest one, whatever the order in
  // the list.
  const auto newest =
      std::max_element(voices.begin(), voices.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  EXPECT_EQ(newest->clip, "fight");
  EXPECT_DOUBLE_EQ(newest->position, 0.0);
}

TEST_F(AudioPlayerTest, MusicSwitchWithNoThemeEverAskedForPlaysNothing) {
  InitWithStoredOptions("");
  manager->SetMusicActive(false);
  manager->SetMusicActive(true);
  EXPECT_TRUE(recorder().events().empty());
}

TEST_F(AudioPlayerTest, ThemeAskedForWhileMusicIsOffPlaysWhenMusicComesOn) {
  InitWithStoredOptions(R"({"music":0,"sound":1})");
  // Nothing starts now, but the name is kept, and switching music on starts the theme by it.
  player->PlayMusic("MenuMusic");
  EXPECT_TRUE(recorder().events().empty());

  manager->SetMusicActive(true);
  const auto plays = PlaysOn("BGM");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "menu");
}

// The pause screen stops the game's clock: the music drops to the duck and comes back on resume,
// and a slider moved meanwhile is heard through both.
TEST_F(AudioPlayerTest, MusicDucksWhileTheClockStandsStillAndComesBack) {
  InitWithStoredOptions("");
  player->PlayMusic("Music");
  const float playing = 0.6f * platform::AudioMixer::PerceptualGain(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(bgm->volume(), playing);

  platform::Time::SetTimeScale(0.0f);
  // The duck is applied as a frame runs, so the new time scale needs one frame before the volume
  // changes.
  Frames(1);
  EXPECT_FLOAT_EQ(bgm->volume(), playing * player->pausedMusicScale);
  EXPECT_TRUE(bgm->isPlaying()) << "ducked, not stopped";
  game::PlayerPreferences::Current().musicVolume = 1.0f;  // the slider, moved on the pause screen
  player->FollowVolumePreferences();
  // At a slider of 1.0 the gain is 1, leaving theme volume times the duck. FollowVolumePreferences
  // applies it at once, with no frame in between.
  EXPECT_FLOAT_EQ(bgm->volume(), 0.6f * player->pausedMusicScale);

  platform::Time::SetTimeScale(1.0f);
  Frames(1);
  // Resuming removes the duck but keeps the moved slider: 0.6 times 1, not the level from before
  // the pause.
  EXPECT_FLOAT_EQ(bgm->volume(), 0.6f);
}

TEST_F(AudioPlayerTest, StopCurrentMusicOnlyStopsWhatIsPlaying) {
  InitWithStoredOptions("");
  player->StopCurrentMusic();
  EXPECT_TRUE(recorder().events().empty()) << "nothing playing: no stop reported";
  player->PlayMusic("Music");
  player->StopCurrentMusic();
  EXPECT_FALSE(bgm->isPlaying());
  EXPECT_EQ(recorder().events().back().kind, platform::AudioEvent::Kind::Stop);
  EXPECT_EQ(player->lastThemePlayed, "Music") << "stopping keeps the theme for a later restart";
}

// One row of the volume table. musicVolume and sfxVolume are the results expected from the player,
// not inputs; an empty optional means that the player has not set that slider.
struct SettingsCase {
  const char* label;
  const char* settingsText;  // null: no settings resource
  float musicVolume;
  float sfxVolume;
  std::optional<float> playersMusic = {};  // the player's own slider, from the settings file
  std::optional<float> playersSfx = {};
};

class AudioPlayerPreferencesTest : public testing_support::SoundTest,
                                   public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(AudioPlayerPreferencesTest, InitTakesTheMasterVolumesFromTheSettingsRecord) {
  const SettingsCase& c = GetParam();
  // The record must exist before Init, which reads it. A null text writes no file, so the
  // fixture's 0.5 and 0.8 stay.
  if (c.settingsText) Write("GameSettings.json", c.settingsText);
  player->AudioList = {Item("Punch", {Clip("punch")})};
  game::PlayerPreferences::Current().musicVolume = c.playersMusic;
  game::PlayerPreferences::Current().sfxVolume = c.playersSfx;
  player->Init();
  EXPECT_FLOAT_EQ(player->ChosenMusicVolume(), c.musicVolume);
  EXPECT_FLOAT_EQ(player->ChosenSfxVolume(), c.sfxVolume);
  EXPECT_EQ(game::GlobalAudioPlayer::audioPlayer.get(), player);
  player->PlaySFX("Punch");
  // The item's volume is 1.0, so the recorded volume is the bare gain of the expected slider
  // value.
  EXPECT_FLOAT_EQ(PlaysOn("SFX").at(0).volume, platform::AudioMixer::PerceptualGain(c.sfxVolume));
}

// The player's volume is read where it is kept, at every play: a slider moved after the level
// started is heard at the next effect, and the authored master factors stay the defaults.
TEST_F(AudioPlayerTest, EffectsPlayAtThePlayersVolumeTimesTheStoredSwitch) {
  InitWithStoredOptions(R"({"music":0,"sound":1})");
  game::PlayerPreferences::Current().sfxVolume = 0.3f;
  player->PlaySFX("Punch");
  EXPECT_FLOAT_EQ(PlaysOn("SFX").back().volume, 0.5f * platform::AudioMixer::PerceptualGain(0.3f));
  EXPECT_FLOAT_EQ(player->sfxVolume, 0.8f) << "the authored default is not overwritten";
  // The effective volume is on the slider's scale: 0.3 itself, without the perceptual curve that
  // the recorded play went through.
  EXPECT_FLOAT_EQ(player->EffectiveSfxVolume(), 0.3f);
  EXPECT_FLOAT_EQ(player->EffectiveMusicVolume(), 0.0f) << "music is off in the stored options";
  EXPECT_FLOAT_EQ(player->ChosenMusicVolume(), 0.5f) << "the slider still shows the volume";

  manager->SetSoundActive(false);
  EXPECT_FLOAT_EQ(player->EffectiveSfxVolume(), 0.0f);
  // The 0.5 returns because the switch only masks the volume to zero and leaves the stored value
  // alone.
  manager->SetMusicActive(true);
  EXPECT_FLOAT_EQ(player->EffectiveMusicVolume(), 0.5f);
}

// Precedence for each volume: the player's slider, then the settings record, then the value set on
// the component. In the last row music is 0.25 over the record's 0.3, while effects have neither a
// slider nor an SFXVolume field and so get the record's default of 0.9, not the fixture's 0.8. The
// labels become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Volumes, AudioPlayerPreferencesTest,
    ::testing::Values(SettingsCase{"FromSettings", R"({"type": "GameSettings", "MusicVolume": 0.3, "SFXVolume": 0.6})",
                                   0.3f, 0.6f},
                      SettingsCase{"SettingsDefaults", R"({"type": "GameSettings"})", 0.7f, 0.9f},
                      SettingsCase{"NoSettingsKeepsAuthored", nullptr, 0.5f, 0.8f},
                      SettingsCase{"ThePlayersVolumesWin", R"({"type": "GameSettings", "MusicVolume": 0.3})", 0.25f,
                                   0.9f, 0.25f, std::nullopt}),
    [](const auto& test) { return std::string(test.param.label); });

}  // namespace

namespace {

class AudioPlayerContentSlipsTest : public testing_support::SoundTest {};

TEST_F(AudioPlayerContentSlipsTest, ABadItemCostsOnlyItselfAndIsReportedWithItsPlace) {
  Write("Audio/Beep.json",
        R"({"type": "AudioClip", "duration": 0.05, "tones": [{"waveform": "sine", "frequency": 440}]})");
  // Every entry has its own slip: one of two clips missing, no name, a negative volume plus an
  // unknown key beside the real one, and a theme whose only clip does not exist.
  Write("Speaker.json", R"({
    "name": "Speaker",
    "components": [{"type": "AudioPlayer", "source": "Out", "bgmSource": "Out",
      "AudioList": [
        {"name": "Good", "clip": ["Audio/Beep", "Audio/Nope"]},
        {"clip": ["Audio/Beep"]},
        {"name": "Quiet", "volume": -1, "clip": "Audio/Beep", "clips": []}
      ],
      "MainThemesList": [{"name": "Music", "clip": ["Audio/Missing"]}]}],
    "children": [{"name": "Out", "components": [{"type": "AudioSource"}]}]
  })");
  auto prefab = platform::Resources::LoadPrefab("Speaker");
  ASSERT_TRUE(prefab);
  platform::GameObject* speaker = scene().Instantiate(*prefab);
  ASSERT_NE(speaker, nullptr) << "item slips never cost the whole player";
  auto* loaded = speaker->GetComponent<game::AudioPlayer>();
  ASSERT_NE(loaded, nullptr);

  // Only the nameless entry is dropped, so "Quiet" moves from index 2 in the text to index 1 in
  // the list. The warnings below use the index in the text.
  ASSERT_EQ(loaded->AudioList.size(), 2u);
  EXPECT_EQ(loaded->AudioList[0].name, "Good");
  EXPECT_EQ(loaded->AudioList[0].clip.size(), 1u);
  EXPECT_EQ(loaded->AudioList[1].name, "Quiet");
  EXPECT_FLOAT_EQ(loaded->AudioList[1].volume, 0.0f);
  // A single string in place of an array is taken as a list of one clip.
  EXPECT_EQ(loaded->AudioList[1].clip.size(), 1u);
  ASSERT_EQ(loaded->MainThemesList.size(), 1u);
  EXPECT_TRUE(loaded->MainThemesList[0].clip.empty());

  EXPECT_TRUE(log.Contains(Log::Level::Warning, "/AudioList/0/clip: no audio clip \"Audio/Nope\" for \"Good\""));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "/AudioList/1/name: an audio item without a name"));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "/AudioList/2/volume: \"Quiet\" has a negative volume"));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "/AudioList/2/clips: unknown field"));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "/MainThemesList/0/clip: \"Music\" has no clips"));

  loaded->Init();
  loaded->PlaySFX("Good");
  loaded->PlayMusic("Music");
  EXPECT_EQ(recorder().PlayCount("Audio/Beep"), 1);
  // One play in total: the theme without clips started nothing.
  EXPECT_EQ(recorder().plays().size(), 1u);
}

}  // namespace

/*
 * Tests the audio source component on the recording backend, where a play leaves both a voice in
 * the mixer and an event that tests can read back. Time is driven by hand with Frames and Advance;
 * the tests then ask the source, the mixer or the recorder what still sounds or was noted. The
 * first fixture provides a ready source on an object named Speaker, while the second writes JSON
 * content and builds sources from prefabs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestRuntime.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Prefab.h"

namespace app {
void RegisterAudioTypes();
}

namespace {

using platform::Audio;
using platform::AudioClip;
using platform::AudioEvent;
using platform::AudioSource;

std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
  return std::make_shared<AudioClip>(
      name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.5f));
}

class AudioSourceTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so recorder() can dereference the
    // pointer without checking it.
    ASSERT_TRUE(Audio::recording()) << "tests run on the recording backend";
    source = &scene().CreateGameObject("Speaker").AddComponent<AudioSource>();
  }
  platform::RecordingAudioOutput& recorder() { return *Audio::recording(); }
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayIsRecordedAndEndsWhenTheClipWould) {
  source->SetClip(Tone("Punch", 0.5f));
  source->SetVolume(0.8f);
  Frames(3);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  const auto plays = recorder().plays();
  ASSERT_EQ(plays.size(), 1u);
  const AudioEvent& e = plays[0];
  EXPECT_EQ(e.clip, "Punch");
  EXPECT_EQ(e.object, "Speaker");
  EXPECT_FLOAT_EQ(e.volume, 0.8f);
  EXPECT_FALSE(e.loop);
  EXPECT_FALSE(e.oneShot);
  // Three frames at 60 per second ran before Play, so the event carries frame 3 and time 3 / 60 =
  // 0.05 s.
  EXPECT_EQ(e.frame, 3);
  EXPECT_NEAR(e.time, 3.0f / 60.0f, 1e-5f);
  // 0.45 s is still inside the 0.5 s clip; a further 0.1 s makes 0.55 s and passes its end.
  Advance(0.45f);
  EXPECT_TRUE(source->isPlaying());
  Advance(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopedClipKeepsPlayingUntilStopped) {
  source->SetClip(Tone("Music", 0.25f));
  source->SetLoop(true);
  source->Play();
  Advance(1.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(recorder().plays().at(0).loop);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(recorder().events().size(), 2u);
  EXPECT_EQ(recorder().events()[1].kind, AudioEvent::Kind::Stop);
  source->Stop();  // nothing sounds: nothing more to record
  EXPECT_EQ(recorder().events().size(), 2u);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipWhileOneShotsOverlap) {
  source->SetClip(Tone("Music", 1.0f));
  source->Play();
  Advance(0.5f);
  source->Play();
  // The second Play takes the place of the first voice and starts from position 0, whereas the
  // one-shots below add a voice each, giving 1 + 2 = 3.
  ASSERT_EQ(Audio::mixer().voiceCount(), 1u);
  EXPECT_NEAR(Audio::mixer().Voices()[0].position, 0.0, 1e-9);

  auto hit = Tone("Hit", 0.2f);
  source->PlayOneShot(hit, 0.5f);
  source->PlayOneShot(hit);
  EXPECT_EQ(Audio::mixer().voiceCount(), 3u);
  EXPECT_EQ(recorder().PlayCount("Hit"), 2);
  const auto plays = recorder().plays();
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_FALSE(plays[1].oneShot);
  EXPECT_TRUE(plays[2].oneShot);
  EXPECT_FLOAT_EQ(plays[2].volumeScale, 0.5f);
  source->Stop();  // one-shots too
  EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeSetAfterAOneShotAppliesToIt) {
  // The sound player plays an effect, then sets the source's volume for it.
  source->PlayOneShot(Tone("Kick", 0.2f), 1.0f);
  source->SetVolume(0.3f);
  ASSERT_EQ(Audio::mixer().Voices().size(), 1u);
  EXPECT_FLOAT_EQ(Audio::mixer().Voices()[0].gain, 0.3f);
  // The setter clamps, so 7 becomes 1; an authored volume above the range is reported instead, as
  // the last test shows.
  source->SetVolume(7.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(AudioSourceTest, SoundGoesOnWhileTheGameIsPaused) {
  source->PlayOneShot(Tone("Click", 0.1f));
  // With the time scale at 0 game time stands still, so the 0.1 s click can end within these 0.2 s
  // only if sound runs on unscaled time.
  platform::Time::SetTimeScale(0.0f);
  Advance(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesTheSource) {
  source->SetClip(Tone("Music", 1.0f));
  source->SetLoop(true);
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.entries().back().level, platform::Log::Level::Warning);
  EXPECT_NE(log.entries().back().message.find("while disabled"), std::string::npos);

  source->gameObject().SetActive(true);
  source->Play();
  EXPECT_EQ(Audio::mixer().voiceCount(), 1u);
  scene().Destroy(&source->gameObject());
  // From here the test asks the mixer, not the source, because the source pointer may no longer be
  // valid once the destroy has taken effect.
  Frames(1);
  EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayingWithoutAClipWarnsAndPlaysNothing) {
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(recorder().events().empty());
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].message, "AudioSource on Speaker: Play without a clip");
}

TEST_F(AudioSourceTest, RecordingKeepsOnlyTheLatestPlays) {
  auto click = Tone("Click", 0.01f);
  // Five plays beyond the limit: the event list must stay at kMaxEvents rather than grow with the
  // calls.
  for (std::size_t i = 0; i < platform::RecordingAudioOutput::kMaxEvents + 5; ++i) source->PlayOneShot(click);
  EXPECT_EQ(recorder().events().size(), platform::RecordingAudioOutput::kMaxEvents);
}

TEST_F(AudioSourceTest, ResetSilencesEverythingAndForgetsTheRecording) {
  source->PlayOneShot(Tone("Hit", 1.0f));
  // The hit lasts 1 s and no time has passed, so the voice is gone because of the reset and not
  // because its clip ended.
  platform::Runtime::Reset();
  EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
  EXPECT_TRUE(Audio::recording()->events().empty());
}

class AudioSourceContentTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterAudioTypes();
  }
};

TEST_F(AudioSourceContentTest, AuthoredSourcePlaysItsClipWhenEnabled) {
  // Two beats at tempo 120, half a second each, make a theme of 1 s.
  Write("Audio/Theme.json", R"({"type": "AudioClip", "tempo": 120, "tracks": [{"notes": ["C3:1", "E3:1"]}]})");
  Write("Jukebox.json", R"({"name": "Jukebox", "components": [
      {"type": "AudioSource", "clip": "Audio/Theme", "volume": 0.4, "loop": true, "playOnAwake": true}]})");
  auto prefab = platform::Resources::LoadPrefab("Jukebox");
  ASSERT_TRUE(prefab);
  auto* box = scene().Instantiate(*prefab);
  ASSERT_TRUE(box);
  auto* src = box->GetComponent<AudioSource>();
  ASSERT_TRUE(src);
  // Nothing here calls Play and no frame has been run since: playOnAwake starts the clip during
  // Instantiate.
  EXPECT_TRUE(src->isPlaying());
  const auto plays = Audio::recording()->plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Audio/Theme");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_TRUE(plays[0].loop);
  Advance(3.0f);  // longer than the 1 s theme
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceContentTest, BadAuthoredSourceIsReported) {
  Write("Loud.json", R"({"name": "Loud", "components": [{"type": "AudioSource", "volume": 3}]})");
  Write("Missing.json", R"({"name": "Missing", "components": [{"type": "AudioSource", "clip": "Audio/Nope"}]})");
  auto loud = platform::Resources::LoadPrefab("Loud");
  // The bad volume may be refused on loading or on instantiating, and the test accepts either;
  // what it insists on is a message naming /volume.
  EXPECT_TRUE(!loud || !scene().Instantiate(*loud));
  bool reported = false;
  for (const auto& e : log.entries()) reported |= e.message.find("/volume") != std::string::npos;
  EXPECT_TRUE(reported);
  log.Clear();
  auto missing = platform::Resources::LoadPrefab("Missing");
  ASSERT_TRUE(missing);
  // A clip that cannot be found is less severe: the object is still built, its source has no clip,
  // and the first new log entry names the missing path.
  auto* obj = scene().Instantiate(*missing);
  ASSERT_TRUE(obj);
  EXPECT_FALSE(obj->GetComponent<AudioSource>()->clip());
  ASSERT_FALSE(log.entries().empty());
  EXPECT_NE(log.entries()[0].message.find("no audio clip \"Audio/Nope\""), std::string::npos);
}

}  // namespace

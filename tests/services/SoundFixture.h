#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/resources/ContentFixture.h"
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

namespace testing_support {

// An audio player object built in code, as the "AudioPlayer" resource lays it out: the player
// and its switches on the root, one source for effects and one for music below it. Runs on an
// empty content root, so no settings record changes the master volumes unless a test writes one.
class SoundTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterAudioTypes();
    app::RegisterProgressTypes();
    app::RegisterSoundTypes();
    ASSERT_TRUE(platform::Audio::recording()) << "sound tests assert on the recording backend";
    root = &scene().CreateGameObject("AudioPlayer");
    sfx = &scene().CreateGameObject("SFX", &root->transform()).AddComponent<platform::AudioSource>();
    bgm = &scene().CreateGameObject("BGM", &root->transform()).AddComponent<platform::AudioSource>();
    player = &root->AddComponent<game::AudioPlayer>();
    manager = &root->AddComponent<game::SoundManager>();
    player->source = sfx;
    player->bgmSource = bgm;
    player->musicVolume = 0.5f;
    player->sfxVolume = 0.8f;
  }

  static std::shared_ptr<const platform::AudioClip> Clip(const std::string& name, float seconds = 0.2f) {
    return std::make_shared<platform::AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * platform::AudioClip::kSampleRate), 0.25f));
  }
  static game::AudioItem Item(const std::string& name, std::vector<std::shared_ptr<const platform::AudioClip>> clips,
                              float volume = 1.0f, bool loop = false) {
    game::AudioItem item;
    item.name = name;
    item.volume = volume;
    item.loop = loop;
    item.clip = std::move(clips);
    return item;
  }

  // The bootstrap's order: switches from the stored options first, then the player.
  void InitWithStoredOptions(const std::string& storedText) {
    if (!storedText.empty()) platform::KeyValueStore::Default().Set(game::StowboxOptionRepository::Key, storedText);
    manager->Init(std::make_shared<game::StowboxOptionRepository>());
    player->Init();
  }

  platform::RecordingAudioOutput& recorder() { return *platform::Audio::recording(); }
  std::vector<platform::AudioEvent> PlaysOn(const std::string& object) {
    std::vector<platform::AudioEvent> out;
    for (const auto& e : recorder().plays()) {
      if (e.object == object) out.push_back(e);
    }
    return out;
  }

  platform::GameObject* root = nullptr;
  platform::AudioSource* sfx = nullptr;
  platform::AudioSource* bgm = nullptr;
  game::AudioPlayer* player = nullptr;
  game::SoundManager* manager = nullptr;
};

}  // namespace testing_support

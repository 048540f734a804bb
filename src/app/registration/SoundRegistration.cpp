#include "platform/Runtime.h"
#include "platform/resources/ComponentRegistry.h"
#include "services/AudioPlayer.h"
#include "services/GlobalAudioPlayer.h"
#include "services/SoundManager.h"

namespace app {

// The level's audio player object: its tables and the player's switches.
void RegisterSoundTypes() {
  platform::ComponentRegistry::Register<game::AudioPlayer>("AudioPlayer");
  platform::ComponentRegistry::Register<game::SoundManager>("SoundManager");
  platform::Runtime::AddResetHook("sound", [] {
    game::GlobalAudioPlayer::ResetStatics();
    game::SoundManager::ResetStatics();
  });
}

}  // namespace app

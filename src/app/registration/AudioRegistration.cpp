#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/AssetRegistry.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

// Content names for audio: synthesised clips as data assets, sources as components.
void RegisterAudioTypes() {
  platform::AssetRegistry::Register<platform::AudioClip>("AudioClip");
  platform::ComponentRegistry::Register<platform::AudioSource>("AudioSource");
}

}  // namespace app

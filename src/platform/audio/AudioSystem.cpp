/*
 * Passes unscaled frame time to Audio::Update and ignores its own step argument.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/Time.h"
#include "platform/audio/Audio.h"

namespace platform {

void AudioSystem::FrameStep(float) { Audio::Update(Time::unscaledDeltaTime()); }

}  // namespace platform

/*
 * Opens an SDL playback device and keeps its queue topped up from the mixer, with each Update
 * mixing just the shortfall. Open undoes the subsystem start if the device fails; once it
 * succeeds, the destructor takes over that duty.
 */
#include "app/desktop/SdlAudioOutput.h"

#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"

namespace app {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    platform::Log::Warning(std::string("audio: no sound (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = platform::AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the game loop
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our mono float stream to whatever the device wants.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    platform::Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; without this the queue would fill to the lead and never drain.
  SDL_PauseAudioDevice(device, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, driver ? driver : "unknown"));
}

SdlAudioOutput::~SdlAudioOutput() {
  // The device goes before the subsystem it belongs to.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Update(platform::AudioMixer& mixer, float) {
  const auto lead = static_cast<Uint32>(kLeadSeconds * platform::AudioMixer::kSampleRate);
  const Uint32 queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
  // Mono, so one float is one frame. Returning here also keeps the unsigned subtraction from
  // wrapping; with a lead of 3000 and 2000 queued, 1000 are mixed.
  if (queued >= lead) return;
  const Uint32 frames = lead - queued;
  buffer_.resize(frames);
  mixer.Mix(buffer_.data(), static_cast<int>(frames));
  // The flag is never reset, so a lasting failure warns once while later updates keep trying.
  if (SDL_QueueAudio(device_, buffer_.data(), frames * sizeof(float)) != 0 && !queueFailureLogged_) {
    queueFailureLogged_ = true;
    platform::Log::Warning(std::string("audio: cannot queue sound: ") + SDL_GetError());
  }
}

}  // namespace app

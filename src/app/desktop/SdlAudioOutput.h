#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace app {

// The sound device: once a frame the mixer's sum is queued to SDL, keeping a short lead so the
// device never starves between frames. Everything stays on the game thread (no audio callback).
class SdlAudioOutput : public platform::AudioOutput {
 public:
  // About four frames at 60 fps: short enough that a punch is heard with its hit.
  static constexpr float kLeadSeconds = 0.07f;

  // Null, with the reason logged, when no sound device can be opened; the game then runs silent.
  static std::unique_ptr<SdlAudioOutput> Open();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  std::string name() const override { return "sdl (" + driver_ + ")"; }
  void Update(platform::AudioMixer& mixer, float realSeconds) override;

 private:
  SdlAudioOutput(SDL_AudioDeviceID device, std::string driver) : device_(device), driver_(std::move(driver)) {}

  SDL_AudioDeviceID device_;
  std::string driver_;
  std::vector<float> buffer_;
  bool queueFailureLogged_ = false;
};

}  // namespace app

#pragma once
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

namespace platform {

class RecordingAudioOutput;

// The process's one mixer and its output. Until a front end installs a device the output is the
// recording null backend, so tests and headless runs need no sound hardware.
class Audio {
 public:
  static AudioMixer& mixer();
  static AudioOutput& output();
  // Replaces the output; null puts a fresh recorder back. The old output is destroyed here, so a
  // device can close before its library shuts down.
  static void SetOutput(std::unique_ptr<AudioOutput> output);
  // The output when it is the recorder, else null.
  static RecordingAudioOutput* recording();
  // Once a frame (the scene's AudioSystem calls it): time passes for the voices.
  static void Update(float realSeconds);
  static void Notify(const AudioEvent& event);
  // Every voice silenced at once, the recorder emptied; the output itself stays installed.
  static void Reset();

 private:
  struct State;
  static State& state();
};

}  // namespace platform

#pragma once
#include <string>

namespace platform {

class AudioMixer;

// One start or stop of a sound, as the outputs are told of it.
struct AudioEvent {
  enum class Kind { Play, Stop };
  Kind kind = Kind::Play;
  std::string clip;          // the clip's name (its resource path for content clips); empty for a stop
  std::string object;        // the object whose source played or stopped
  float volume = 1.0f;       // volumeScale × the source's volume when the play started
  float volumeScale = 1.0f;  // the play's own factor (PlayOneShot's argument, 1 for Play)
  bool loop = false;
  bool oneShot = false;
  float time = 0.0f;  // game time (scaled seconds)
  long frame = 0;
};

// Where the mix goes: a sound device on the desktop, a recorder in tests and headless runs.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual std::string name() const = 0;
  // Once a frame with the real seconds that passed: a device pulls what it needs from the mixer,
  // a backend without a device lets that much time pass for the voices.
  virtual void Update(AudioMixer& mixer, float realSeconds) = 0;
  // Every start and stop of a source; devices need not care.
  virtual void OnEvent(const AudioEvent& event) {}
  // The process is being reset between runs or tests.
  virtual void Reset() {}
};

}  // namespace platform

/*
 * Keeps one mixer and one current output in a state built on first use, and forwards calls to
 * them.
 */
#include "platform/audio/Audio.h"

#include "platform/Runtime.h"
#include "platform/audio/RecordingAudioOutput.h"

namespace platform {

struct Audio::State {
  AudioMixer mixer;
  std::unique_ptr<AudioOutput> output = std::make_unique<RecordingAudioOutput>();
};

Audio::State& Audio::state() {
  static State* instance = [] {
    // Added along with the state, so the hook is registered once.
    Runtime::AddResetHook([] { Audio::Reset(); });
    return new State();  // lives to the end of the process; outputs are swapped, never the state
  }();
  return *instance;
}

AudioMixer& Audio::mixer() { return state().mixer; }
AudioOutput& Audio::output() { return *state().output; }

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
  // The output is never left null, which lets the other methods dereference it unchecked.
  state().output = output ? std::move(output) : std::make_unique<RecordingAudioOutput>();
}

RecordingAudioOutput* Audio::recording() { return dynamic_cast<RecordingAudioOutput*>(state().output.get()); }

void Audio::Update(float realSeconds) { state().output->Update(state().mixer, realSeconds); }

void Audio::Notify(const AudioEvent& event) { state().output->OnEvent(event); }

void Audio::Reset() {
  State& s = state();
  // Sources are forgotten too, so their old ids are unknown to the mixer afterwards.
  s.mixer.Clear();
  s.output->Reset();
}

}  // namespace platform

/*
 * Reads and checks a sound's JSON description and turns it into samples on demand. Deserialize
 * settles which of the three forms the clip uses, fills a descriptor through the Read helpers and
 * leaves the clip unrendered. The first samples() call hands that descriptor to
 * Synthesizer::Render and keeps the result, so ToInt16, which goes through it, can trigger the
 * work too. Clips built straight from samples skip that step.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/resources/FieldReader.h"

namespace platform {

namespace {

constexpr float kHighestFrequency = 20000.0f;

// Call this after the last read from `fields`, since it reports the keys not read by then. They
// are only logged, so a misspelled optional field does not stop the load.
void WarnUnread(const FieldReader& fields) {
  for (const auto& key : fields.UnreadKeys()) {
    Log::Warning("content: " + fields.file() + ": at " + fields.pointer() + "/" + key + ": unknown field");
  }
}

void ReadWaveform(FieldReader& fields, Waveform& out) {
  fields.ReadEnum("waveform", out,
                  {{"sine", Waveform::Sine},
                   {"square", Waveform::Square},
                   {"saw", Waveform::Saw},
                   {"triangle", Waveform::Triangle},
                   {"noise", Waveform::Noise}});
}

void ReadEnvelope(FieldReader& fields, Envelope& out) {
  fields.ReadObject("envelope", [&out](FieldReader& env) {
    env.Read("attack", out.attack, Range::NotNegative());
    env.Read("decay", out.decay, Range::NotNegative());
    env.Read("sustain", out.sustain);
    env.Read("release", out.release, Range::NotNegative());
    if (out.sustain < 0.0f || out.sustain > 1.0f) env.Fail("sustain", "is a level from 0 to 1");
    WarnUnread(env);
  });
}

// `zeroAllowed` picks both the test and the wording: 0 passes for a lowpass but not for a sine's
// frequency, and 25000 fails either way.
void CheckFrequency(FieldReader& fields, const char* key, float value, bool zeroAllowed) {
  if (value < 0.0f || value > kHighestFrequency || (!zeroAllowed && value == 0.0f)) {
    fields.Fail(key, zeroAllowed ? "must be from 0 to 20000 Hz" : "must be above 0 and at most 20000 Hz");
  }
}

// The waveform is read first because the frequency check depends on it: noise may have 0, the
// other waveforms may not. Unread keys are left to the caller, since an inline tone shares the
// clip's own reader.
void ReadToneFields(FieldReader& fields, Tone& tone) {
  ReadWaveform(fields, tone.waveform);
  fields.Read("frequency", tone.frequency);
  fields.Read("frequencyEnd", tone.frequencyEnd);
  fields.Read("volume", tone.volume, Range::NotNegative());
  fields.Read("duty", tone.duty);
  fields.Read("lowpass", tone.lowpass);
  CheckFrequency(fields, "frequency", tone.frequency, tone.waveform == Waveform::Noise);
  CheckFrequency(fields, "frequencyEnd", tone.frequencyEnd, true);
  if (tone.duty <= 0.0f || tone.duty >= 1.0f) fields.Fail("duty", "must be between 0 and 1");
  CheckFrequency(fields, "lowpass", tone.lowpass, true);
}

// Infinity and NaN are refused here; NaN would slip through the `<= 0` and `< 0` comparisons in
// ParseNote.
bool ParseFiniteFloat(std::string_view text, float& out) { return ParseFloat(text, out) && std::isfinite(out); }

// "C3:1", "-:0.5", "A#4:2:0.6"
Note ParseNote(FieldReader& fields, const std::string& token, std::size_t index) {
  auto fail = [&](const std::string& why) {
    fields.Fail("notes", "note " + std::to_string(index) + " \"" + token + "\": " + why);
  };
  const auto first = token.find(':');
  if (first == std::string::npos) fail("expected <pitch>:<beats>, e.g. \"C3:1\"");
  const auto second = token.find(':', first + 1);
  const std::string_view text(token);
  const std::string_view pitch = text.substr(0, first);
  // The beats end at the second colon or, without one, at the end of the token. In "A#4:2:0.6" the
  // colons are at 3 and 5, so one character, "2", is taken from position 4 and the volume starts
  // at 6.
  const std::string_view beats =
      text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  Note note;
  if (pitch != "-" && pitch != "R" && pitch != "r") {
    const auto frequency = Synthesizer::NoteFrequency(pitch);
    // The dereference below relies on this call not returning.
    if (!frequency) fail("unknown pitch (use a name like C3, F#4 or Bb2, or - for a rest)");
    note.frequency = *frequency;
  }
  if (!ParseFiniteFloat(beats, note.beats) || note.beats <= 0.0f) fail("the beats must be a number above 0");
  if (second != std::string::npos) {
    if (!ParseFiniteFloat(text.substr(second + 1), note.volume) || note.volume < 0.0f)
      fail("the volume must be a number of at least 0");
  }
  return note;
}

void ReadTrack(FieldReader& fields, NoteTrack& track) {
  ReadWaveform(fields, track.waveform);
  ReadEnvelope(fields, track.envelope);
  fields.Read("volume", track.volume, Range::NotNegative());
  fields.Read("duty", track.duty);
  fields.Read("slide", track.slide);
  fields.Read("lowpass", track.lowpass);
  fields.Read("repeat", track.repeat);
  std::vector<std::string> notes;
  fields.Read("notes", notes);
  if (notes.empty()) fields.Fail("notes", "a track needs at least one note");
  for (std::size_t i = 0; i < notes.size(); ++i) track.notes.push_back(ParseNote(fields, notes[i], i));
  if (track.duty <= 0.0f || track.duty >= 1.0f) fields.Fail("duty", "must be between 0 and 1");
  if (track.slide <= 0.0f) fields.Fail("slide", "must be above 0");
  CheckFrequency(fields, "lowpass", track.lowpass, true);
  WarnUnread(fields);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

// The constructor leaves a clip marked as rendered, so the flag is cleared here; otherwise
// samples() would return the empty vector. None of Deserialize's range checks run on this
// descriptor.
std::shared_ptr<AudioClip> AudioClip::FromDescriptor(std::string name, const ClipDescriptor& descriptor) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{});
  clip->descriptor_ = descriptor;
  clip->rendered_ = false;
  return clip;
}

// Fills the mutable cache on the first call although the method is const. The returned reference
// sees its contents cleared if the clip is deserialized again.
const std::vector<float>& AudioClip::samples() const {
  if (!rendered_) {
    samples_ = Synthesizer::Render(descriptor_);
    rendered_ = true;
  }
  return samples_;
}

// Asks the synthesizer for the count while the clip is unrendered, so length() does not set off
// the synthesis.
std::size_t AudioClip::sampleCount() const {
  return rendered_ ? samples_.size() : Synthesizer::SampleCount(descriptor_);
}

void AudioClip::Deserialize(FieldReader& fields) {
  ClipDescriptor d;
  const bool inlineTone = fields.Has("waveform");
  const bool hasTones = fields.Has("tones");
  const bool hasTracks = fields.Has("tracks");
  if (hasTracks && (hasTones || inlineTone)) fields.Fail("tracks", "a clip has either tones or note tracks, not both");
  if (hasTones && inlineTone) fields.Fail("waveform", "write the tone inside \"tones\" or inline, not both");
  if (!hasTracks && !hasTones && !inlineTone)
    fields.Fail("tones", "a clip needs \"tones\", an inline \"waveform\" or \"tracks\"");

  fields.Read("volume", d.volume, Range::NotNegative());
  // The seed is read as a signed number so that a negative one can be refused; cast directly, -1
  // would become 4294967295.
  int seed = static_cast<int>(d.seed);
  fields.Read("seed", seed, Range::NotNegative());
  d.seed = static_cast<std::uint32_t>(seed);

  if (hasTracks) {
    if (fields.Has("duration")) fields.Fail("duration", "a clip with note tracks takes its length from the notes");
    if (fields.Has("envelope")) fields.Fail("envelope", "each track has its own envelope");
    fields.Read("tempo", d.tempo);
    if (d.tempo <= 0.0f || d.tempo > 1000.0f) fields.Fail("tempo", "must be above 0 and at most 1000 beats per minute");
    fields.ReadEach("tracks", [&d](FieldReader& t) {
      NoteTrack track;
      ReadTrack(t, track);
      d.tracks.push_back(std::move(track));
    });
    if (d.tracks.empty()) fields.Fail("tracks", "needs at least one track");
  } else {
    fields.Read("duration", d.duration);
    if (d.duration <= 0.0f) fields.Fail("duration", "must be above 0 seconds");
    ReadEnvelope(fields, d.envelope);
    if (inlineTone) {
      Tone tone;
      ReadToneFields(fields, tone);
      d.tones.push_back(tone);
    } else {
      fields.ReadEach("tones", [&d](FieldReader& t) {
        Tone tone;
        ReadToneFields(t, tone);
        WarnUnread(t);
        d.tones.push_back(tone);
      });
      if (d.tones.empty()) fields.Fail("tones", "needs at least one tone");
    }
  }
  // The length depends on the fields of whichever branch ran, so it is checked after both, and
  // before anything is rendered. The message spells out the limit and has to change with
  // kMaxLength.
  if (d.Length() > Synthesizer::kMaxLength) {
    fields.Fail(hasTracks ? "tracks" : "duration", "the clip would last longer than 60 seconds");
  }
  descriptor_ = d;
  // Samples made from a former descriptor must go, and the flag must be cleared with them, or
  // samples() would hand out an empty vector.
  samples_.clear();
  rendered_ = false;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  const std::vector<float>& pcm = samples();
  std::vector<std::int16_t> out(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    // Clamping comes first because a larger value would not fit 16 bits. The scale is symmetric: 1
    // gives 32767, -1 gives -32767, and 0.5 gives 16383.5, which rounds to 16384.
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

}  // namespace platform

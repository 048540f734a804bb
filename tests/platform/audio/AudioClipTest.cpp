/*
 * Checks how JSON clip descriptors become playable samples and how faulty ones are refused. Most
 * tests write a descriptor into the fixture's content, load it by its path without the .json
 * ending, and compare length, sample count and parsed fields; the fixture's log then shows whether
 * loading raised errors or warnings. The last two tests point the content root at the shipped
 * files instead. Audio types are registered in the set-up, before a test body loads anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Resources.h"

namespace app {
void RegisterAudioTypes();
}

namespace {

using platform::AudioClip;
using platform::Log;
using platform::Resources;

class AudioClipTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterAudioTypes();
  }
  // Matches part of an error-level message, so tests need not fix its whole wording; a warning
  // with the same text does not count.
  bool LoggedError(const std::string& fragment) const {
    for (const auto& e : log.entries()) {
      if (e.level == Log::Level::Error && e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(AudioClipTest, EffectDescriptorBecomesSamples) {
  Write("Audio/Thud.json", R"({"type": "AudioClip", "duration": 0.2, "volume": 0.5,
      "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.5, "release": 0.05},
      "tones": [{"waveform": "noise", "frequency": 800}, {"waveform": "sine", "frequency": 90, "frequencyEnd": 40}]})");
  auto clip = Resources::Load<AudioClip>("Audio/Thud");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Audio/Thud");
  EXPECT_EQ(clip->sampleCount(), static_cast<std::size_t>(0.2 * AudioClip::kSampleRate));
  EXPECT_NEAR(clip->length(), 0.2f, 1e-4f);
  EXPECT_EQ(clip->descriptor().tones.size(), 2u);
  const auto pcm = clip->ToInt16();
  ASSERT_EQ(pcm.size(), clip->sampleCount());
  // The peak shows that something audible was made, not merely a buffer of the right size: 3000 is
  // about 9 % of the 16-bit maximum of 32767. Samples are widened to int first, so that the
  // absolute value of -32768 fits.
  int loud = 0;
  for (auto v : pcm) loud = std::max(loud, std::abs(static_cast<int>(v)));
  EXPECT_GT(loud, 3000);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(AudioClipTest, InlineToneAndThemeForms) {
  Write("Audio/Beep.json",
        R"({"type": "AudioClip", "duration": 0.1, "waveform": "square", "frequency": 440, "duty": 0.25})");
  Write("Audio/Theme.json", R"({"type": "AudioClip", "tempo": 60,
      "tracks": [{"waveform": "triangle", "notes": ["C3:1", "-:0.5", "Eb3:1.5:0.5"]},
                 {"waveform": "noise", "notes": ["C8:0.5"], "envelope": {"decay": 0.1, "sustain": 0}}]})");
  auto beep = Resources::Load<AudioClip>("Audio/Beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->descriptor().tones.at(0).waveform, platform::Waveform::Square);
  auto theme = Resources::Load<AudioClip>("Audio/Theme");
  ASSERT_TRUE(theme);
  // At tempo 60 a beat lasts one second, so the first track's 1 + 0.5 + 1.5 beats give 3 s. The
  // noise track has just half a beat; the longer track sets the clip's length.
  EXPECT_NEAR(theme->length(), 3.0f, 1e-4f);
  ASSERT_EQ(theme->descriptor().tracks.at(0).notes.size(), 3u);
  // A rest, written as "-", stays in the note list with frequency 0 and so keeps its share of the
  // time.
  EXPECT_EQ(theme->descriptor().tracks[0].notes[1].frequency, 0.0f);
  // The optional third part of a note is its volume: Eb3:1.5:0.5 lasts 1.5 beats at volume 0.5.
  EXPECT_FLOAT_EQ(theme->descriptor().tracks[0].notes[2].volume, 0.5f);
  EXPECT_TRUE(log.entries().empty());
}

// Clips are synthesised when first played; the length the game reads before that must be the one
// the samples then have, or a voice would run past its clip's end.
TEST_F(AudioClipTest, SizeKnownBeforeSynthesisIsTheSynthesisedSize) {
  Write("Audio/Odd.json", R"({"type": "AudioClip", "duration": 0.0123, "waveform": "saw", "frequency": 311})");
  Write("Audio/OddTheme.json", R"({"type": "AudioClip", "tempo": 137,
      "tracks": [{"waveform": "sine", "slide": 0.5, "notes": ["C3:0.33", "-:0.17", "G2:1.01"]}]})");
  for (const char* path : {"Audio/Odd", "Audio/OddTheme"}) {
    auto clip = Resources::Load<AudioClip>(path);
    ASSERT_TRUE(clip) << path;
    // Both values must be read before samples() is called, since that call may do the synthesis;
    // read afterwards, they would no longer show what was announced.
    const std::size_t announced = clip->sampleCount();
    const float announcedLength = clip->length();
    EXPECT_EQ(clip->samples().size(), announced) << path;
    EXPECT_EQ(clip->sampleCount(), announced) << path;
    EXPECT_FLOAT_EQ(clip->length(), announcedLength) << path;
  }
}

struct BadClip {
  const char* json;
  const char* expected;  // part of the logged error
};

// Runs a table of faulty descriptors and expects a null clip plus errors that hold the listed
// fragment and the file name. The table mixes wrong types, values out of range, unknown names,
// empty lists and fields that exclude one another. Tempo 10 with a 20-beat note makes 120 s, which
// breaks the 60-second limit through the notes rather than through a duration.
TEST_F(AudioClipTest, MalformedDescriptorsAreReportedWithTheirFieldAndLoadNothing) {
  const BadClip cases[] = {
      {R"({"type": "AudioClip", "duration": -1, "waveform": "sine"})", "/duration"},
      {R"({"type": "AudioClip", "duration": 0.1, "waveform": "whistle"})", "unknown value \"whistle\""},
      {R"({"type": "AudioClip", "duration": 0.1, "waveform": "sine", "frequency": 0})", "/frequency"},
      {R"({"type": "AudioClip", "duration": 0.1, "waveform": "sine", "frequency": 90000})", "/frequency"},
      {R"({"type": "AudioClip", "duration": 0.1})", "needs \"tones\""},
      {R"({"type": "AudioClip", "duration": 0.1, "tones": []})", "at least one tone"},
      {R"({"type": "AudioClip", "duration": 100, "waveform": "sine"})", "longer than 60 seconds"},
      {R"({"type": "AudioClip", "duration": 0.1, "waveform": "sine", "volume": -2})", "/volume"},
      {R"({"type": "AudioClip", "duration": 0.1, "waveform": "sine", "envelope": {"sustain": 3}})",
       "/envelope/sustain"},
      {R"({"type": "AudioClip", "duration": "long", "waveform": "sine"})", "/duration"},
      {R"({"type": "AudioClip", "tracks": [{"notes": ["H3:1"]}]})", "note 0 \"H3:1\": unknown pitch"},
      {R"({"type": "AudioClip", "tracks": [{"notes": ["C3:0"]}]})", "beats must be a number above 0"},
      {R"({"type": "AudioClip", "tracks": [{"notes": ["C3"]}]})", "expected <pitch>:<beats>"},
      {R"({"type": "AudioClip", "tracks": [{"notes": []}]})", "at least one note"},
      {R"({"type": "AudioClip", "tempo": 0, "tracks": [{"notes": ["C3:1"]}]})", "/tempo"},
      {R"({"type": "AudioClip", "tempo": 10, "tracks": [{"notes": ["C3:20"]}]})", "longer than 60 seconds"},
      {R"({"type": "AudioClip", "waveform": "sine", "tracks": [{"notes": ["C3:1"]}]})", "not both"},
      {R"({"type": "AudioClip", "duration": 1, "tracks": [{"notes": ["C3:1"]}]})", "takes its length from the notes"},
  };
  int i = 0;
  for (const auto& c : cases) {
    // A number per case gives each descriptor its own file name, and the .json ending keeps Bad1
    // from matching Bad10 in the last check.
    const std::string path = "Audio/Bad" + std::to_string(i++);
    Write(path + ".json", c.json);
    // Without this, an error left by an earlier case could satisfy the checks.
    log.Clear();
    EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr) << c.json;
    EXPECT_TRUE(LoggedError(c.expected)) << c.json << "\nwanted: " << c.expected;
    EXPECT_TRUE(LoggedError(path + ".json")) << "the message names the file";
  }
}

// An unknown field is a warning, not an error: the clip still loads from its valid duration and
// tones. The misspellings sit in the clip itself, in a tone and in the envelope, so the count of 3
// shows that nested objects are checked too.
TEST_F(AudioClipTest, MisspelledFieldsAreWarnedAbout) {
  Write("Audio/Typo.json", R"({"type": "AudioClip", "duraton": 1, "duration": 0.1,
      "tones": [{"waveform": "sine", "frequncy": 200}], "envelope": {"atack": 0.1}})");
  ASSERT_TRUE(Resources::Load<AudioClip>("Audio/Typo"));
  int warnings = 0;
  for (const auto& e : log.entries()) {
    if (e.level != Log::Level::Warning) continue;
    ++warnings;
    EXPECT_NE(e.message.find("unknown field"), std::string::npos) << e.message;
  }
  EXPECT_EQ(warnings, 3);
}

// A mix off its centre wastes headroom and thumps when the theme starts and stops: the shipped
// themes average to nothing (the fight's quarter-duty bass once sat at -0.03).
TEST_F(AudioClipTest, ShippedThemesAreCentred) {
  Resources::SetContentRoot(RUMBLE_SOURCE_CONTENT_DIR);
  for (const char* theme : {"Audio/Music", "Audio/MenuMusic"}) {
    auto clip = Resources::Load<AudioClip>(theme);
    ASSERT_TRUE(clip) << theme;
    double sum = 0.0;
    for (float s : clip->samples()) sum += s;
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip->sampleCount())), 0.002) << theme;
  }
}

TEST_F(AudioClipTest, ShippedClipsAllLoad) {
  const auto shipped = std::filesystem::path(RUMBLE_SOURCE_CONTENT_DIR);
  Resources::SetContentRoot(shipped);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shipped / "Audio")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "Audio/" + entry.path().stem().string();
    auto clip = Resources::Load<AudioClip>(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_GT(clip->length(), 0.02f) << path;
    ++count;
  }
  // The loop above cannot notice a file that is absent, so these clips are also loaded by name.
  for (const char* needed : {"Audio/Music", "Audio/MenuMusic", "Audio/Punch", "Audio/Kick", "Audio/Hit",
                             "Audio/Footstep", "Audio/UIClick", "Audio/Death"}) {
    EXPECT_TRUE(Resources::Load<AudioClip>(needed)) << needed;
  }
  EXPECT_GT(Resources::Load<AudioClip>("Audio/Music")->length(), 8.0f);
  // The streamed message is evaluated just when the check fails, so front() is not reached on an
  // empty log.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

}  // namespace

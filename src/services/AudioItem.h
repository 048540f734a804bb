#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
class FieldReader;
}  // namespace platform

namespace game {

// One named entry of the audio player's tables. Effects pick one of the clips at random;
// music always plays the first.
struct AudioItem {
  std::string name;
  float volume = 1.0f;
  bool loop = false;
  std::vector<std::shared_ptr<const platform::AudioClip>> clip;

  // Authored form: {"name": "Hit", "volume": 0.8, "loop": false, "clip": ["Audio/Hit", ...]}
  // ("clip": "Audio/Hit" for a single clip).
  // Problems of one item are logged and cost only that item: a clip path that names no clip is
  // left out, an item without a name (which nothing could play) is dropped.
  static std::optional<AudioItem> Read(platform::FieldReader& fields);
};

}  // namespace game

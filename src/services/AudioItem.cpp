/*
 * Turns one authored entry into an AudioItem and resolves its clip paths into loaded clips. The
 * fields are read first, then leftover keys are reported, then the values are checked. A missing
 * name rejects the entry; the other slips are logged and repaired or skipped.
 */
#include "services/AudioItem.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace game {

std::optional<AudioItem> AudioItem::Read(platform::FieldReader& fields) {
  AudioItem item;
  fields.Read("name", item.name);
  fields.Read("volume", item.volume);
  fields.Read("loop", item.loop);
  // One clip may be written without the brackets.
  std::vector<std::string> paths;
  if (fields.Has("clip") && fields.node()["clip"].is_string()) {
    paths.emplace_back();
    fields.Read("clip", paths.back());
  } else {
    fields.Read("clip", paths);
  }
  const std::string at = "content: " + fields.file() + ": at " + fields.pointer();
  // Must come after the reads above: a field read below this point would be reported as unknown.
  for (const std::string& key : fields.UnreadKeys()) platform::Log::Warning(at + "/" + key + ": unknown field");

  if (item.name.empty()) {
    platform::Log::Warning(at + "/name: an audio item without a name can never be played; left out");
    return std::nullopt;
  }
  if (item.volume < 0.0f) {
    platform::Log::Warning(at + "/volume: \"" + item.name + "\" has a negative volume; it plays silent");
    // Just the lower end is corrected: -0.5 becomes 0, while 1.5 stays as authored.
    item.volume = 0.0f;
  }
  const std::string where = at + "/clip";
  for (const std::string& path : paths) {
    // An empty path skips the load and gets the same warning as a path that finds nothing.
    auto loaded = path.empty() ? nullptr : platform::Resources::Load<platform::AudioClip>(path);
    if (!loaded) {
      platform::Log::Warning(where + ": no audio clip \"" + path + "\" for \"" + item.name + "\"");
      continue;
    }
    item.clip.push_back(std::move(loaded));
  }
  if (item.clip.empty()) platform::Log::Warning(where + ": \"" + item.name + "\" has no clips and will stay silent");
  return item;
}

}  // namespace game

#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The words the runtime itself puts on screen (the offline video's captions) come from the
// game's language texts through this lookup, so they follow the player's language. Without a
// lookup, or for a key it does not know, the given fallback shows.
class UiTexts {
 public:
  using Lookup = std::function<std::optional<std::string>(const std::string& key)>;

  static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
  static std::string Get(const std::string& key, const std::string& fallback) {
    std::optional<std::string> text = lookup_ ? lookup_(key) : std::nullopt;
    return text ? *text : fallback;
  }

 private:
  static inline Lookup lookup_;
};

}  // namespace platform

#pragma once
#include <filesystem>
#include <functional>

namespace platform {

// Where the player's own choices live. In order: $RUMBLEROW_CONFIG_DIR, then
// $XDG_CONFIG_HOME/rumblerow, then ~/.config/rumblerow.
class ConfigDirectory {
 public:
  using EnvironmentLookup = std::function<const char*(const char*)>;

  // Empty when nothing names a directory (no variables, no $HOME).
  static std::filesystem::path Resolve();
  static std::filesystem::path Resolve(const EnvironmentLookup& getenv);
};

}  // namespace platform

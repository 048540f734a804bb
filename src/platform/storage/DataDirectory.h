#pragma once
#include <filesystem>
#include <functional>
#include <optional>

namespace platform {

// Where the game keeps what outlives a run. In order: the --data-dir option, then
// $RUMBLEROW_DATA_DIR, then $XDG_DATA_HOME/rumblerow, then ~/.local/share/rumblerow.
class DataDirectory {
 public:
  using EnvironmentLookup = std::function<const char*(const char*)>;

  // Set by the front end from --data-dir.
  static void SetOverride(std::filesystem::path directory);
  static void ClearOverride();

  // Empty when nothing names a directory (no override, no variables, no $HOME).
  static std::filesystem::path Resolve();
  static std::filesystem::path Resolve(const EnvironmentLookup& getenv);

 private:
  static std::optional<std::filesystem::path>& Override();
};

}  // namespace platform

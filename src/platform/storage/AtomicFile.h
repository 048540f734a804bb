#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Whole-file writes that a crash cannot tear: the text goes to "<file>.tmp" beside the target,
// is flushed to disk, then renamed over it, and the folder is flushed too. The temporary is
// created afresh (never through a link or over a file someone else put there).
class AtomicFile {
 public:
  // False (and |error| set) when any step fails; the old file is then untouched.
  static bool Write(const std::filesystem::path& path, const std::string& text, std::string& error);
  // Removes a temporary a killed write left behind (a link is removed, not followed).
  static void RemoveStaleTemporary(const std::filesystem::path& path);
  static std::filesystem::path TemporaryFor(const std::filesystem::path& path);
};

}  // namespace platform

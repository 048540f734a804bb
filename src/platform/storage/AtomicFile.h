#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Whole-file writes that a crash cannot tear: the text goes to a temporary file
// beside the target, is flushed to disk, then renamed over it.
class AtomicFile {
 public:
  // False (and |error| set) when any step fails; the old file is then untouched.
  static bool Write(const std::filesystem::path& path, const std::string& text, std::string& error);
  // The whole file, or false when it cannot be read.
  static bool Read(const std::filesystem::path& path, std::string& text);
};

}  // namespace platform

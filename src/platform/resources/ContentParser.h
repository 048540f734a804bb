#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// The one way content text becomes JSON: every failure (bad syntax, a number no double holds,
// nesting too deep, a text too long, a file too big, bytes that are not UTF-8) throws one
// ContentError naming the file and the JSON location, so no content file can abort the game.
// The parse is iterative, so deep nesting is refused before it costs stack.
class ContentParser {
 public:
  static constexpr int kMaxDepth = 256;
  static constexpr std::size_t kMaxStringBytes = 1u << 20;
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

  static nlohmann::json Parse(std::string_view text, const std::string& file);
  // Reads and parses a file of the content folder |folder|: a regular file, or a link that
  // stays inside |folder|, of at most kMaxFileBytes. A missing file is an error too (callers
  // check Exists first).
  static nlohmann::json ParseFile(const std::filesystem::path& file, const std::filesystem::path& folder);
  // The bytes of a text resource, read as ParseFile reads, refused (with its line) when not
  // UTF-8 or when a line is longer than a JSON text may be.
  static std::string ReadText(const std::filesystem::path& file, const std::filesystem::path& folder);
  static void CheckUtf8(std::string_view text, const std::string& file);
  // One member name as a JSON pointer token ("/" and "~" escaped).
  static std::string EscapePointerToken(const std::string& key);

 private:
  static std::string ReadBytes(const std::filesystem::path& file, const std::filesystem::path& folder);
  static void CheckLineLengths(std::string_view text, const std::string& file);
};

}  // namespace platform

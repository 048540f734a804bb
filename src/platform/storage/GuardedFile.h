#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// How the game opens the files a player or another program can put in its way (settings,
// replays, recordings, the analytics queue, content): only regular files, never a FIFO or a
// device that would hang or feed it for ever; a link only when it stays inside its folder;
// never more than a size limit. Writes never follow a link.
class GuardedFile {
 public:
  enum class Outcome { Read, Missing, Refused };

  // Reads |file| whole into |text|. Missing: nothing there (|error| says so); Refused: not a
  // regular file, a link leading out of |folder| (empty: the file's own folder), larger than
  // |maxBytes|, or unreadable, with |error| saying which.
  static Outcome Read(const std::filesystem::path& file, const std::filesystem::path& folder, std::uintmax_t maxBytes,
                      std::string& text, std::string& error);
  // Opens |file| for reading under the same rules; the descriptor, or -1 with |error| set.
  static int OpenForReading(const std::filesystem::path& file, const std::filesystem::path& folder,
                            std::uintmax_t maxBytes, std::string& error);
  // Opens |file| for writing (|flags| adds O_APPEND or O_TRUNC), creating it when missing.
  // Refuses a link, FIFO, device or folder in its place; the descriptor, or -1 with |error| set.
  static int OpenForWriting(const std::filesystem::path& file, int flags, std::string& error);
  // Writes all of |bytes|; false with |error| set when the disk takes less.
  static bool WriteAll(int fd, std::string_view bytes, std::string& error);
  // What Read says of a file over |maxBytes|; also said of a file refused before it is read.
  static std::string TooLargeMessage(std::uintmax_t maxBytes);

 private:
  static int Open(const std::filesystem::path& file, const std::filesystem::path& folder, std::uintmax_t maxBytes,
                  std::string& error, bool& missing);
};

}  // namespace platform

#pragma once
#include <filesystem>
#include <string>

namespace platform {

// An advisory lock on a data directory, so two copies of the game never play on one save:
// each would keep its own coins in memory and the last to save would wipe the other's. The
// lock is a flock on a file beside the store, so the kernel drops it with the process, and a
// copy killed mid-game leaves nothing that blocks the next start.
class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "progress.lock";
  // ReadOnly: the directory or the lock file cannot be written, so neither can the saves.
  // NotAFile: the lock file cannot be opened as a plain file (a directory, a link, a FIFO,
  // a file the player may not open in a writable directory).
  // Refused: the file system does not lock files. A store opened without the lock must
  // not write, or two copies could.
  enum class State { Held, HeldByAnotherCopy, ReadOnly, NotAFile, Refused };

  // Tries once, without waiting.
  explicit DataDirectoryLock(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  State state() const { return state_; }
  // Why the lock could not be taken; empty when it is held.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Refused;
  std::string problem_;
};

}  // namespace platform

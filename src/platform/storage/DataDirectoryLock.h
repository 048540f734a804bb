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
  enum class State { Held, HeldByAnotherCopy, Unavailable };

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
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace platform

#include "platform/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  const std::filesystem::path file = directory / kFileName;
  // O_NONBLOCK: a FIFO planted under the lock's name must not hang the start.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    const int error = errno;
    problem_ = "cannot open \"" + file.string() + "\": " + std::strerror(error);
    // Only an unwritable directory means unwritable saves; a lock file alone refused is not that.
    const bool readOnly =
        error == EROFS || ((error == EACCES || error == EPERM) && ::access(directory.c_str(), W_OK) != 0);
    state_ = readOnly ? State::ReadOnly : State::NotAFile;
    return;
  }
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    // A FIFO or a device opens, but a lock on it guards nothing.
    problem_ = "\"" + file.string() + "\" is not a plain file";
    state_ = State::NotAFile;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  const int error = errno;
  if (error == EWOULDBLOCK) {
    state_ = State::HeldByAnotherCopy;
    problem_ = "another copy of the game holds \"" + file.string() + "\"";
  } else {
    problem_ = "cannot lock \"" + file.string() + "\": " + std::strerror(error);
  }
  ::close(fd_);
  fd_ = -1;
}

DataDirectoryLock::~DataDirectoryLock() {
  // Closing drops the lock; the file itself stays for the next start.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform

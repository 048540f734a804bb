#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/GuardedFile.h"

namespace platform {
namespace {

// The rename is durable only once the folder's entry is on disk too. A file system that
// cannot sync a folder (EINVAL: in memory, the browser's) has nothing to flush.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = fd >= 0 && (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP);
  if (!synced) error = std::string("the folder could not be flushed to disk: ") + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return synced;
}

bool WriteAndSync(int fd, const std::string& text, std::string& error) {
  if (!GuardedFile::WriteAll(fd, text, error)) return false;
  if (::fsync(fd) == 0) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryFor(const std::filesystem::path& path) { return path.string() + ".tmp"; }

void AtomicFile::RemoveStaleTemporary(const std::filesystem::path& path) { ::unlink(TemporaryFor(path).c_str()); }

bool AtomicFile::Write(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temporary = TemporaryFor(path);
  RemoveStaleTemporary(path);
  // O_EXCL|O_NOFOLLOW: a file or link planted under the temporary's name fails the write
  // instead of being written through.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = WriteAndSync(fd, text, error);
  const bool closed = ::close(fd) == 0;
  if (written && !closed) error = std::strerror(errno);
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    if (written && closed) error = std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(path.parent_path(), error);
}

}  // namespace platform

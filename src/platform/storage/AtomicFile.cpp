/*
 * Write puts the whole text into a sibling file ending in ".tmp", syncs it, and renames it over
 * the target, so a reader finds either the old content or the new. The sync has to come before the
 * rename, or a crash could leave the new name on data that never reached the disk. Read loads a
 * file in one go and leaves the caller's string alone when it fails.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked: if 4096 of 10000 go out, the next round starts at
    // byte 4096 with 5904 left.
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// The rename is durable only once the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name such as "a.txt" has an empty parent, which stands for the current directory.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temporary = path.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Taken before close, which may overwrite errno.
  if (!written) error = std::strerror(errno);
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    if (written) error = std::strerror(errno);
    std::filesystem::remove(temporary, ec);
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

bool AtomicFile::Read(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  text = buffer.str();
  return true;
}

}  // namespace platform

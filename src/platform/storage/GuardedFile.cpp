/*
 * Opens files under checks made both before and after the open, then reads or writes through the
 * descriptor. The read side looks at the name with lstat, turns a link into its real path, opens
 * that, and asks fstat what was opened, so a name swapped for something other than a regular file
 * in between is still refused. Read and OpenForReading share the private Open; Read adds the loop
 * and applies the limit again as bytes arrive. A descriptor handed out is the caller's to close.
 */
#include "platform/storage/GuardedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "not a regular file";
}

// A FIFO gives "not a regular file but a FIFO"; KindOf's fallback already starts with "not " and
// is returned as it is.
std::string NotRegular(mode_t mode) {
  const std::string kind = KindOf(mode);
  return kind.rfind("not ", 0) == 0 ? kind : "not a regular file but " + kind;
}

// Compares whole path components, not characters: against /a/b, the target /a/b/c gives "c" and
// passes, while /a/bc gives "../bc" and fails. Both paths must already be canonical, since this
// never looks at the disk.
bool Inside(const std::filesystem::path& target, const std::filesystem::path& folder) {
  const auto relative = target.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// What |file| names once a link is followed, kept inside |folder|; empty with |error| set when
// it leads nowhere or out.
std::filesystem::path Resolve(const std::filesystem::path& file, const std::filesystem::path& folder,
                              std::string& error) {
  std::error_code ec;
  const auto target = std::filesystem::canonical(file, ec);
  if (ec) {
    error = "a link to " + std::filesystem::read_symlink(file, ec).string() + ", which cannot be opened";
    return {};
  }
  // The folder is made canonical too, or one that is itself reached through a link would not match
  // its own files.
  const auto home = std::filesystem::canonical(folder, ec);
  if (ec || !Inside(target, home)) {
    error = "a link out of its folder (to " + target.string() + ")";
    return {};
  }
  return target;
}

}  // namespace

int GuardedFile::OpenForReading(const std::filesystem::path& file, const std::filesystem::path& folder,
                                std::uintmax_t maxBytes, std::string& error) {
  bool missing = false;
  return Open(file, folder, maxBytes, error, missing);
}

int GuardedFile::Open(const std::filesystem::path& file, const std::filesystem::path& folder, std::uintmax_t maxBytes,
                      std::string& error, bool& missing) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    // A link that leads nowhere still passes lstat and is turned down by Resolve, so Read reports
    // it as Refused, not Missing.
    missing = errno == ENOENT;
    error = std::strerror(errno);
    return -1;
  }
  std::filesystem::path opened = file;
  if (S_ISLNK(info.st_mode)) {
    std::error_code ec;
    // The canonical path holds no link, which is why the open below can keep O_NOFOLLOW even for a
    // link that was accepted. The path is made absolute first because a bare file name has no
    // parent to use as the boundary.
    opened = Resolve(file, folder.empty() ? std::filesystem::absolute(file, ec).parent_path() : folder, error);
    if (opened.empty()) return -1;
  }
  // Non-blocking, so a FIFO put there after the check cannot hold the game at open.
  const int fd = ::open(opened.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  // A file of exactly |maxBytes| passes.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    error = !S_ISREG(info.st_mode) ? NotRegular(info.st_mode) : GuardedFile::TooLargeMessage(maxBytes);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

GuardedFile::Outcome GuardedFile::Read(const std::filesystem::path& file, const std::filesystem::path& folder,
                                       std::uintmax_t maxBytes, std::string& text, std::string& error) {
  bool missing = false;
  const int fd = Open(file, folder, maxBytes, error, missing);
  if (fd < 0) return missing ? Outcome::Missing : Outcome::Refused;
  text.clear();
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::strerror(errno);
      break;
    }
    if (got == 0) break;
    // The size was checked at open; a file still growing is cut off here.
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
      // With a limit of 100, 90 bytes held and 20 arriving make 110, so the read stops before the
      // excess is appended.
      error = GuardedFile::TooLargeMessage(maxBytes);
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // A read that broke off hands back no partial text. |error| doubles as the success flag here, so
  // it must be empty when Read is called.
  if (!error.empty()) text.clear();
  return error.empty() ? Outcome::Read : Outcome::Refused;
}

int GuardedFile::OpenForWriting(const std::filesystem::path& file, int flags, std::string& error) {
  struct stat info {};
  // A missing file fails lstat and goes on to be created by O_CREAT.
  if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = NotRegular(info.st_mode);
    return -1;
  }
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0644);
  if (fd < 0) {
    // O_NOFOLLOW reports a link as ELOOP, here one that appeared after the lstat.
    error = errno == ELOOP ? "a link" : std::strerror(errno);
    return -1;
  }
  // Whatever took the checked file's place meanwhile is refused too.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = NotRegular(info.st_mode);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string GuardedFile::TooLargeMessage(std::uintmax_t maxBytes) {
  return "larger than the " + std::to_string(maxBytes) + " bytes allowed";
}

bool GuardedFile::WriteAll(int fd, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write may take less than it was given: 10 bytes offered and 4 taken leave 6 for the next
    // round. Zero counts as failure, or the loop could spin for ever. Bytes taken before a failure
    // stay in the file.
    if (written <= 0) {
      error = written < 0 ? std::strerror(errno) : "the disk took nothing";
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace platform

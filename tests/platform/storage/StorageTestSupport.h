/*
 * Ties a uniquely named directory to the lifetime of an object, from which a test builds its paths
 * with operator/.
 */
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::testing {

// A fresh directory under the system temp folder, removed with everything in it.
class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rumble-store-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the buffer then holds the real name.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code error;
    // A test may have removed write permission, which would stop the deletion. The error code
    // keeps the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace platform::testing

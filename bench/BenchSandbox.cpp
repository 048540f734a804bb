#include "BenchSandbox.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/storage/DataDirectory.h"

namespace bench_support {
namespace {

// Removes the folder when the program ends, after every benchmark has run.
struct Folder {
  std::string path;
  Folder() {
    char pattern[] = "/tmp/rumble-bench-data-XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

void UseThrowawayDataFolder() {
  static const Folder folder;
  if (!folder.path.empty()) platform::DataDirectory::SetOverride(folder.path);
  platform::Log::SetMinimumLevel(platform::Log::Level::Warning);
}

}  // namespace bench_support

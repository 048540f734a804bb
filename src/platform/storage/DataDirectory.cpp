/*
 * Resolve returns the first usable candidate: a process-wide override, then the environment, then
 * an empty path when nothing fits. The override is shared by both Resolve overloads, so it also
 * wins over a lookup passed in by the caller. No directory is created here.
 */
#include "platform/storage/DataDirectory.h"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

constexpr const char* kApplicationFolder = "rumblerow";

std::string Variable(const DataDirectory::EnvironmentLookup& getenv, const char* name) {
  const char* value = getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

// A function-local static is built on first use, so SetOverride works even during the start-up of
// other static objects.
std::optional<std::filesystem::path>& DataDirectory::Override() {
  static std::optional<std::filesystem::path> directory;
  return directory;
}

void DataDirectory::SetOverride(std::filesystem::path directory) { Override() = std::move(directory); }

void DataDirectory::ClearOverride() { Override().reset(); }

std::filesystem::path DataDirectory::Resolve() {
  return Resolve([](const char* name) -> const char* { return std::getenv(name); });
}

std::filesystem::path DataDirectory::Resolve(const EnvironmentLookup& getenv) {
  // An override set to an empty path counts as none, and the search goes on to the variables.
  if (Override() && !Override()->empty()) return *Override();

  if (auto own = Variable(getenv, "RUMBLEROW_DATA_DIR"); !own.empty()) return own;

  // The base directory rules ignore an empty or relative $XDG_DATA_HOME.
  if (std::filesystem::path xdg = Variable(getenv, "XDG_DATA_HOME"); xdg.is_absolute()) {
    return xdg / kApplicationFolder;
  }

  if (auto home = Variable(getenv, "HOME"); !home.empty()) {
    return std::filesystem::path(home) / ".local" / "share" / kApplicationFolder;
  }
  return {};
}

}  // namespace platform

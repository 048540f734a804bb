/*
 * Resolve tries the sources in a fixed order and returns the first usable one, or an empty path.
 * It only builds the path and does not create the directory. The lookup is passed in, so a caller
 * can supply its own variables instead of the process environment.
 */
#include "platform/storage/ConfigDirectory.h"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

constexpr const char* kApplicationFolder = "rumblerow";

// An unset variable and an empty one both come back as "", so the callers need a single test.
std::string Variable(const ConfigDirectory::EnvironmentLookup& getenv, const char* name) {
  const char* value = getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path ConfigDirectory::Resolve() {
  return Resolve([](const char* name) -> const char* { return std::getenv(name); });
}

std::filesystem::path ConfigDirectory::Resolve(const EnvironmentLookup& getenv) {
  // Used exactly as given, with no application folder added and a relative path accepted.
  if (auto own = Variable(getenv, "RUMBLEROW_CONFIG_DIR"); !own.empty()) return own;
  // The base directory rules ignore an empty or relative $XDG_CONFIG_HOME.
  if (std::filesystem::path xdg = Variable(getenv, "XDG_CONFIG_HOME"); xdg.is_absolute()) {
    return xdg / kApplicationFolder;
  }
  if (auto home = Variable(getenv, "HOME"); !home.empty()) {
    return std::filesystem::path(home) / ".config" / kApplicationFolder;
  }
  return {};
}

}  // namespace platform

/*
 * Lists the content's languages by the names of its label files, so "en.txt" gives "en"; the sort
 * is needed because directory order is unspecified.
 */
#include "progress/ContentLanguages.h"

#include <algorithm>

#include "platform/resources/Resources.h"

namespace game {

std::vector<std::string> ContentLanguages::Available() { return Available(platform::Resources::contentRoot()); }

std::vector<std::string> ContentLanguages::Available(const std::filesystem::path& contentRoot) {
  std::vector<std::string> out;
  std::error_code ec;
  const auto folder = contentRoot / kLabelsPath;
  // With the error code, a missing folder gives an empty walk and so an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".txt") out.push_back(entry.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace game

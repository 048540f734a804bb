/*
 * Rebuilds game::PlayerStreets::found from the folders on disk, one entry for each folder listed,
 * with an empty problem when the validator reports none. Each call starts from an empty list, so
 * entries added by other code last only until the next one.
 */
#include "app/streets/PlayerStreetFinder.h"

#include <algorithm>
#include <vector>

#include "enemies/PlayerStreets.h"
#include "platform/Log.h"

namespace app {

void PlayerStreetFinder::Find(const std::filesystem::path& streetsFolder) {
  game::PlayerStreets::found.clear();
  std::error_code ec;
  // Without a streets folder the list simply stays empty.
  if (!std::filesystem::is_directory(streetsFolder, ec)) return;
  std::vector<std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::directory_iterator(streetsFolder, ec)) {
    // A link counts even if its target is gone, so it is listed with a problem instead of
    // vanishing.
    if (entry.is_directory(ec) || entry.is_symlink(ec)) folders.push_back(entry.path());
  }
  // Directory order is unspecified; sorting first makes the cap below keep the same folders on
  // every run.
  std::sort(folders.begin(), folders.end());
  if (folders.size() > game::PlayerStreets::kMaxStreets) {
    platform::Log::Warning("player streets: only the first " + std::to_string(game::PlayerStreets::kMaxStreets) +
                           " of " + std::to_string(folders.size()) + " folders in " + streetsFolder.string() +
                           " are listed");
    folders.resize(game::PlayerStreets::kMaxStreets);
  }
  for (const auto& folder : folders) {
    ContentValidator validator;
    const auto problems = validator.ValidateStreet(folder);
    game::PlayerStreets::Street street{game::PlayerStreets::KeyFor(folder.filename().string()), ""};
    if (!problems.empty()) {
      street.problem = Describe(problems[0]);
      // The log names the file as the validator gave it, while the card gets the bare file name
      // from Describe.
      platform::Log::Warning("player street " + folder.string() + " cannot be played: " + problems[0].file + ": " +
                             problems[0].message);
    }
    game::PlayerStreets::found.push_back(street);
  }
}

std::string PlayerStreetFinder::Describe(const ContentValidator::Problem& problem) {
  return std::filesystem::path(problem.file).filename().string() + ": " + problem.message;
}

}  // namespace app

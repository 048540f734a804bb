#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace game {

// The streets found in the player's streets folder at start-up, each checked by the content
// validator: a playable one has no problem; a broken one is listed with its first problem and
// cannot be picked. Their keys ("streets/<folder>") are what the street select and the fight
// scene use in place of a shipped stage name.
class PlayerStreets {
 public:
  static constexpr std::size_t kMaxStreets = 32;  // listed; more folders are named in the log
  static constexpr int kMaxWaveEnemies = 40;

  struct Street {
    std::string key;
    std::string problem;
    bool playable() const { return problem.empty(); }
  };

  static inline std::vector<Street> found;

  static std::string KeyFor(const std::string& folderName) { return "streets/" + folderName; }
  static bool IsPlayerKey(const std::string& key) { return key.rfind("streets/", 0) == 0; }
  static const Street* Find(const std::string& key);
  static void ResetStatics() { found.clear(); }
};

}  // namespace game

#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"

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

  // What became of a street the player handed over as files (the browser's picker).
  struct Picked {
    std::string key;      // "streets/<name>"; empty when the files named no street
    std::string problem;  // "<file>: <why>", in full; empty when it plays
    bool kept = false;    // stored, so it comes back after a reload
  };

  static inline std::vector<Street> found;
  // Set by a front end where the player picks a street's files (the browser): opens the picker.
  // Unset where streets are folders on disk, and the street select offers no such control.
  static inline std::function<void()> pickFiles;
  // Raised once picked files were taken or refused; found is up to date by then.
  static inline platform::Event<const Picked&> onPicked;

  // A street's folder name, and each part of its files' names: 1 to 40 letters, digits, - or _.
  static bool IsPlainName(const std::string& name);

  static std::string KeyFor(const std::string& folderName) { return "streets/" + folderName; }
  static bool IsPlayerKey(const std::string& key) { return key.rfind("streets/", 0) == 0; }
  static const Street* Find(const std::string& key);
  static void ResetStatics() {
    found.clear();
    pickFiles = nullptr;
  }
};

}  // namespace game

#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "progress/RecordJson.h"
#include "progress/StoredRecord.h"

namespace game {

// What the player has done over all runs: runs, score, time fought, bosses beaten, the fighters
// played and, per street, the best score, furthest wave and kills. Kept under its own key of the
// store, beside the three older records, which it leaves alone.
struct PlayerStatistics {
  static constexpr const char* Key = "statistics";
  // The coins' cap: a count that can always be shown and added to without overflowing.
  static constexpr std::int32_t kMaxCount = 2147483646;
  static constexpr std::int32_t kMaxWave = 999;
  // A hundred years of fighting; beyond that a stored time is damage.
  static constexpr double kMaxSeconds = 3.2e9;

  // One finished run, as the fight saw it.
  struct Run {
    std::string street;      // the stage's object name, the key of its entry
    std::string streetName;  // the stage's own name, for the window
    std::string fighter;     // the blueprint played
    std::int32_t score = 0;
    std::int32_t wave = 0;  // furthest wave reached, from 1
    std::int32_t kills = 0;
    std::int32_t bosses = 0;
    double seconds = 0.0;
  };

  struct Street {
    std::string name;
    std::int32_t runs = 0;
    std::int32_t bestScore = 0;
    std::int32_t bestWave = 0;
    std::int32_t kills = 0;
  };

  std::int32_t runs = 0;
  std::int32_t totalScore = 0;
  std::int32_t bestScore = 0;
  std::int32_t bossesBeaten = 0;
  double secondsFought = 0.0;
  std::map<std::string, std::int32_t> fighterRuns;  // blueprint → runs played with it
  std::map<std::string, Street> streets;

  void Add(const Run& run);
  // The blueprint played most often (the first by name on a tie); "" before any run.
  std::string FavouriteFighter() const;

  RecordJson::Json ToJson() const;
  // Throws when |json| is not an object; an entry that cannot be read is left out alone.
  static PlayerStatistics FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes);

  static PlayerStatistics Load();
  static StoredRecord<PlayerStatistics> Read();
  // Adds |run| to what is stored; false (logged) when it could not be kept.
  static bool Record(const Run& run);
};

}  // namespace game

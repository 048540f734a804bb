#pragma once
#include <cstdint>

#include "progress/RecordJson.h"

namespace game {

// The audio switches. 1 means on; any other value means off.
struct Options {
  static constexpr std::int32_t On = 1;
  static constexpr std::int32_t Off = 0;

  std::int32_t music = On;
  std::int32_t sound = On;

  bool IsMusicOn() const { return music == On; }
  bool IsSoundOn() const { return sound == On; }
  static std::int32_t FromSwitch(bool on) { return on ? On : Off; }

  RecordJson::Json ToJson() const;
  // Throws when |json| is not an object; a switch that is missing or unreadable is read as on.
  static Options FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes);
};

}  // namespace game

#pragma once
#include <cstdint>

#include "platform/Event.h"

namespace game {

// Landed attacks in a row. Owned by the fighter's combat logic; every change goes out on one
// class-wide channel for the display.
class ComboSystem {
 public:
  static constexpr std::int32_t kMaxCombo = 999999;
  using ComboChangeEvent = platform::Event<std::int32_t>;

  static inline ComboChangeEvent onComboChange;
  std::int32_t combo = 0;
  std::int32_t maxCombo = 0;

  void UpdateCombo();
  void ResetCombo();
  void NotifyCombo();

  static void ResetStatics() { onComboChange.Reset(); }
};

}  // namespace game

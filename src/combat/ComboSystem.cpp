/*
 * Counts a combo up to its cap and announces the value after every step or reset.
 */
#include "combat/ComboSystem.h"

#include <algorithm>

namespace game {

void ComboSystem::UpdateCombo() {
  // At the cap the same number is announced again.
  combo = std::min(combo + 1, kMaxCombo);
  NotifyCombo();
}

void ComboSystem::ResetCombo() {
  combo = 0;
  NotifyCombo();
}

void ComboSystem::NotifyCombo() {
  if (onComboChange.HasSubscribers()) onComboChange.Raise(combo);
}

}  // namespace game

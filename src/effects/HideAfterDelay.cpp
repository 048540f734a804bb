/*
 * Each activation schedules HideMe by its exposed name; switching off sooner cancels it, so reuse
 * gets the full delay.
 */
#include "effects/HideAfterDelay.h"

namespace game {

HideAfterDelay::HideAfterDelay() {
  Expose("HideMe", [this] { HideMe(); });
}

void HideAfterDelay::OnEnable() { Invoke("HideMe", Delay()); }

void HideAfterDelay::OnDisable() { CancelInvoke("HideMe"); }

void HideAfterDelay::HideMe() { gameObject().SetActive(false); }

}  // namespace game

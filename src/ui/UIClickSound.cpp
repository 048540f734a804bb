/*
 * Plays the configured click sound on each press event, holding the subscription only while the
 * component is enabled so that a disabled one stays silent.
 */
#include "ui/UIClickSound.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/UiPresses.h"
#include "services/GlobalAudioPlayer.h"

namespace game {

void UIClickSound::Deserialize(platform::FieldReader& fields) { fields.Read("clickSound", clickSound); }

void UIClickSound::OnEnable() {
  presses_ = platform::UiPresses::OnPress.Subscribe([this] { GlobalAudioPlayer::PlaySFX(clickSound); });
}

void UIClickSound::OnDisable() { presses_.Reset(); }

}  // namespace game

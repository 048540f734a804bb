/*
 * Binds the shared meter bar to the stamina event, which the base class subscribes to on enable.
 */
#include "ui/UIStaminaBar.h"

#include "combat/StaminaSystem.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Slider.h"

namespace game {

UIStaminaBar::UIStaminaBar() : UIPlayerMeterBar(StaminaSystem::onStaminaChange) {}

void UIStaminaBar::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("staminaSlider", staminaSlider); }

}  // namespace game

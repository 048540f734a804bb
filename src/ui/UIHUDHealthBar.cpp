/*
 * One class drives two kinds of bar, chosen by isPlayer. While enabled it listens to the shared
 * health event, and UpdateHealth keeps only the changes whose source has the matching tag. The
 * enemy bar is switched on by a hit and off by HideOnDestroy, which runs on a timer after Start
 * and after a death.
 */
#include "ui/UIHUDHealthBar.h"

#include "combat/HealthSystem.h"
#include "enemies/EnemyActions.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

UIHUDHealthBar::UIHUDHealthBar() {
  // Start and UpdateHealth pass this same name to Invoke, so the strings have to change together.
  Expose("HideOnDestroy", [this] { HideOnDestroy(); });
}

void UIHUDHealthBar::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("nameField", nameField);
  fields.ReadComponent("playerPortrait", playerPortrait);
  fields.ReadComponent("HpSlider", HpSlider);
  fields.Read("isPlayer", isPlayer);
}

void UIHUDHealthBar::OnEnable() {
  healthChanged_ = HealthSystem::onHealthChange.Subscribe(
      [this](float percentage, platform::GameObject* source) { UpdateHealth(percentage, source); });
}

void UIHUDHealthBar::OnDisable() { healthChanged_.Reset(); }

void UIHUDHealthBar::Start() {
  if (isPlayer) {
    SetPlayerPortraitAndName();
  } else {
    Invoke("HideOnDestroy", platform::Time::deltaTime());  // starts hidden
  }
}

// Portrait and name are filled together: with no portrait image, no tagged player or no
// HealthSystem, both keep their authored content.
void UIHUDHealthBar::SetPlayerPortraitAndName() {
  if (!playerPortrait) return;
  platform::GameObject* player = scene().FindGameObjectWithTag("Player");
  HealthSystem* health = player ? player->GetComponent<HealthSystem>() : nullptr;
  if (!health) return;
  playerPortrait->sprite = health->HUDPortrait;
  if (nameField) nameField->text = health->PlayerName;
}

void UIHUDHealthBar::UpdateHealth(float percentage, platform::GameObject* source) {
  if (!source || !HpSlider) return;
  if (isPlayer) {
    if (source->CompareTag("Player")) HpSlider->SetValue(percentage);
    return;
  }
  if (!source->CompareTag("Enemy")) return;
  // Done on each hit, since the bar may have been hidden since the last one.
  HpSlider->gameObject().SetActive(true);
  HpSlider->SetValue(percentage);
  shownUnit_.Set(source);
  if (auto* enemy = source->GetComponent<EnemyActions>(); enemy && nameField) nameField->text = enemy->enemyName;
  // Only an exact 0 starts the timer; a sliver such as 0.01 leaves the bar up.
  if (percentage == 0.0f) Invoke("HideOnDestroy", kHideAfterDeathSeconds);
}

void UIHUDHealthBar::HideOnDestroy() {
  if (HpSlider) HpSlider->gameObject().SetActive(false);
  if (nameField) nameField->text.clear();
  shownUnit_.Set(nullptr);
}

}  // namespace game

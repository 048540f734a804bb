/*
 * Wears a carried weapon down and leaves its debris. useWeapon spends one use, stopping at 0, and
 * OnHitSomething spends one through it for weapons that wear by landed hits. Neither breaks the
 * weapon when the count runs out: BreakWeapon has to be called separately.
 */
#include "combat/Weapon.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"

namespace game {

void Weapon::useWeapon() { timesToUse = std::clamp(timesToUse - 1, 0, kMaxUses); }

void Weapon::OnHitSomething() {
  // With 2 uses left, a DEGENERATEONHIT weapon drops to 1 here, so the check below gives its next
  // hit the break sound.
  if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT) useWeapon();
  // The hit that will break it sounds like breaking.
  if (timesToUse == 1) damageObject.hitSFX = breakSound;
}

void Weapon::BreakWeapon() {
  platform::GameObject* model = playerHandModel.get();
  // The debris takes its scene and position from the hand model, so this has to run before that
  // model is destroyed.
  if (!WeaponEndState || !model) return;
  model->scene().Instantiate(*WeaponEndState, model->transform().position(), platform::math::Identity());
}

void Weapon::Deserialize(platform::FieldReader& fields) {
  fields.Read("weaponName", weaponName);
  fields.ReadPrefab("playerHandPrefab", playerHandPrefab);
  fields.ReadPrefab("WeaponEndState", WeaponEndState);
  fields.Read("timesToUse", timesToUse);
  if (timesToUse < 0 || timesToUse > kMaxUses) fields.Fail("timesToUse", "must be from 0 to 1000");
  fields.ReadEnum(
      "degenerateType", degenerateType,
      {{"DEGENERATEONUSE", DEGENERATETYPE::DEGENERATEONUSE}, {"DEGENERATEONHIT", DEGENERATETYPE::DEGENERATEONHIT}});
  fields.ReadObject("damageObject", [this](platform::FieldReader& record) { damageObject.Deserialize(record); });
  fields.Read("useSound", useSound);
  fields.Read("breakSound", breakSound);
  if (weaponName.empty()) platform::Log::Warning("content: " + fields.file() + ": a weapon without a weaponName");
  // Has to come after the reads above, or their keys would be reported too.
  for (const auto& key : fields.UnreadKeys({"weaponParent"})) {
    platform::Log::Warning("content: " + fields.file() + ": at " + fields.pointer() + "/" + key +
                           ": unknown field of Weapon");
  }
}

}  // namespace game

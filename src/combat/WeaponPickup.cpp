/*
 * Offers a weapon to players who come within pickUpRange and equips it on the one who takes it.
 * Start gathers the objects tagged "Player", and LateUpdate measures their distance and sends
 * ItemInRange or ItemOutOfRange. playerinRange remembers the offer, so it isn't repeated every
 * frame. OnPickup ends the cycle by handing the weapon over and destroying this object.
 */
#include "combat/WeaponPickup.h"

#include <any>

#include "combat/PlayerCombat.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "services/GlobalAudioPlayer.h"

namespace game {

WeaponPickup::WeaponPickup() {
  ExposeWithArgument("OnPickup", [this](const std::any& argument) {
    // The pointer form of any_cast yields null on a type mismatch, so an argument that isn't
    // exactly a platform::GameObject* is ignored rather than throwing.
    if (auto* const* player = std::any_cast<platform::GameObject*>(&argument)) OnPickup(*player);
  });
}

void WeaponPickup::Deserialize(platform::FieldReader& fields) {
  // Unless the weapon says otherwise, breaking it removes the pickup that held it.
  weapon.weaponParent.Set(&gameObject());
  fields.ReadObject("weapon", [this](platform::FieldReader& w) {
    weapon.Deserialize(w);
    w.ReadReference("weaponParent", authoredParent_);
  });
  fields.Read("SFX", SFX);
  fields.ReadPrefab("pickupEffect", pickupEffect);
  fields.Read("pickUpRange", pickUpRange, platform::Range::NotNegative());
}

void WeaponPickup::Awake() {
  // ReadReference fills a plain pointer, which is moved into the weapon's weak reference here.
  // Without an authored parent, the default set in Deserialize stays.
  if (authoredParent_) weapon.weaponParent.Set(authoredParent_);
}

void WeaponPickup::Start() {
  Players.clear();
  // The list is taken once; a player created later is not picked up by LateUpdate.
  for (platform::GameObject* player : scene().FindGameObjectsWithTag("Player")) Players.emplace_back(player);
  weapon.damageObject.Init();
}

void WeaponPickup::LateUpdate() {
  const platform::Vector3 here = transform().position();
  for (const auto& ref : Players) {
    platform::GameObject* player = ref.get();
    if (!player) continue;
    const float distance = platform::math::Distance(player->transform().position(), here);
    // Both comparisons are strict. With a range of 1, a player at 0.9 gets the offer, at exactly 1
    // nothing changes, and at 1.1 the offer is withdrawn. A range of 0 never makes an offer.
    if (distance < pickUpRange && !playerinRange) {
      playerinRange = player;
      player->SendMessage("ItemInRange", &gameObject());
      return;
    }
    if (distance > pickUpRange && playerinRange) {
      player->SendMessage("ItemOutOfRange", &gameObject());
      playerinRange = nullptr;
    }
  }
}

void WeaponPickup::OnPickup(platform::GameObject* player) {
  if (pickupEffect) scene().Instantiate(*pickupEffect, transform().position(), platform::math::Identity());
  if (!SFX.empty()) GlobalAudioPlayer::PlaySFX(SFX);
  // Must come before Destroy, because the weapon being equipped is a member of this component.
  GiveWeaponToPlayer(player);
  scene().Destroy(&gameObject());
}

void WeaponPickup::GiveWeaponToPlayer(platform::GameObject* player) {
  PlayerCombat* combat = player ? player->GetComponent<PlayerCombat>() : nullptr;
  if (!combat) return;
  combat->EquipWeapon(weapon);
}

}  // namespace game

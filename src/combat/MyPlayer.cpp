/*
 * Ties the fighter's components together and offers the actions that need several of them at once,
 * such as using an item or paying for a special move. Init must run first: it finds the
 * components, connects them and builds the resolver that receives every input event. A missing
 * component is logged and left null, so the methods test their pointers and do without it. Death
 * runs from empty health to combat's Death, and combat's own event then leads to movement and
 * onDeadEvent.
 */
#include "combat/MyPlayer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "combat/EnergySystem.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/ItemUsedResponse.h"
#include "combat/PlayerActionResolver.h"
#include "combat/PlayerCombat.h"
#include "combat/PlayerMovement.h"
#include "combat/SpecialMoves.h"
#include "combat/StaminaSystem.h"
#include "combat/UnitAnimator.h"
#include "combat/WeaponContainer.h"
#include "combat/WeaponPickup.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"
#include "progress/InventoryConstants.h"
#include "progress/PlayerInventory.h"

namespace game {

// Constructor and destructor are defined here, where PlayerActionResolver is a complete type: a
// unique_ptr cannot delete a type that is only forward declared.
MyPlayer::MyPlayer() = default;

void MyPlayer::Deserialize(platform::FieldReader& fields) {
  fields.Read("healthKitShare", healthKitShare, platform::Range::AboveUpTo(0.0, 1.0));
}
MyPlayer::~MyPlayer() = default;

// The order matters. Stamina is found before combat, which is handed it; combat before health,
// whose callback captures it; and all three before the special moves, which are given pointers to
// them.
void MyPlayer::Init(InputManager* inputManager, ExplosionManagerGateway gateway, CameraEffects* cameraEffects,
                    std::shared_ptr<ItemRepository> itemRepository) {
  const std::string& name = gameObject().name();

  explosionManagerGateway = gateway;
  inventory = GetComponent<PlayerInventory>();
  if (!inventory) platform::Log::Error("MyPlayer: no PlayerInventory component found on " + name);
  stamina = GetComponent<StaminaSystem>();
  if (stamina) {
    stamina->Init();
  } else {
    platform::Log::Error("MyPlayer: no StaminaSystem component found on " + name);
  }

  combat = GetComponent<PlayerCombat>();
  if (combat) {
    combat->Init(gateway, stamina, cameraEffects);
    // The driver without its state machine plays nothing, and no clip ever lands a blow.
    if (combat->unitAnimator && !combat->unitAnimator->animator) {
      platform::Log::Error("MyPlayer: the animation driver of " + name + " has no Animator; its attacks cannot land");
    }
    // Replacing the subscription drops the previous one, so a second Init never doubles it.
    deathSub_ = combat->onPlayerHasDied.Subscribe([this] { OnPlayerDead(); });
  } else {
    // A repeated Init that finds no combat must not keep listening through the earlier
    // subscription.
    deathSub_.Reset();
    platform::Log::Error("MyPlayer: no PlayerCombat component found on " + name);
  }

  movement = GetComponent<PlayerMovement>();
  if (!movement) platform::Log::Error("MyPlayer: no PlayerMovement component found on " + name);
  health = GetComponent<HealthSystem>();
  if (health) {
    // SubstractHealth calls this on each blow that leaves the fighter at 0, so Death can be called
    // more than once. Without combat the slot is emptied, and health skips an empty slot.
    PlayerCombat* dying = combat;
    health->onHealthEmpty = dying ? std::function<void()>([dying] { dying->Death(); }) : std::function<void()>();
  } else {
    platform::Log::Error("MyPlayer: no HealthSystem component found on " + name);
  }

  // The repository is moved away here, so `itemRepository` must not be used below this line.
  if (inventory) inventory->Init(std::move(itemRepository));

  weaponContainer = scene().FindObjectOfType<WeaponContainer>();
  if (!weaponContainer) {
    platform::Log::Warning("MyPlayer: no WeaponContainer in the scene; weapon items cannot be used");
  }

  InitSpecialMoves(inputManager);

  // Built last, once everything the actions rely on is in place. Until then OnInputEvent drops
  // what arrives.
  actionResolver = std::make_unique<PlayerActionResolver>(*this);
}

void MyPlayer::InitSpecialMoves(InputManager* inputManager) {
  specialMoves = GetComponent<SpecialMoves>();
  if (!specialMoves) {
    platform::Log::Warning("MyPlayer: no SpecialMoves component found on " + gameObject().name());
    return;
  }
  // Filled in before Init so that it can already use them. Combat, movement and health may each be
  // null here.
  specialMoves->playerCombat = combat;
  specialMoves->playerMovement = movement;
  specialMoves->healthSystem = health;
  specialMoves->inputManager = inputManager;
  specialMoves->Init(inputManager);
}

void MyPlayer::OnEnable() {
  // The channel is static and the handler holds `this`, so OnDisable has to end the subscription;
  // a disabled fighter gets no input.
  inputSub_ = InputManager::onInputEvent.Subscribe(
      [this](const std::string& action, BUTTONSTATE state, const ResponseCallback& callback) {
        OnInputEvent(action, state, callback);
      });
}

void MyPlayer::OnDisable() { inputSub_.Reset(); }

// Goes by the held flag alone: stamina drains while Defend is down, whatever the fighter is doing,
// and refills otherwise.
void MyPlayer::Update() { UpdateStamina(InputManager::defendKeyDown); }

void MyPlayer::OnInputEvent(const std::string& action, BUTTONSTATE buttonState, const ResponseCallback& callback) {
  if (actionResolver) actionResolver->Resolve(action, buttonState, callback);
}

void MyPlayer::UpdateStamina(bool defendKeyDown) {
  if (!stamina) return;
  if (defendKeyDown) {
    stamina->DecreaseStamina(platform::Time::deltaTime());
  } else {
    stamina->IncreaseStamina(platform::Time::deltaTime());
  }
}

// Movement is stopped first, so listeners of onDeadEvent find the fighter already halted.
void MyPlayer::OnPlayerDead() {
  if (movement) movement->Death();
  onDeadEvent.Raise();
}

bool MyPlayer::CanUseItem(const std::string& itemName) const { return inventory && inventory->HasItem(itemName); }

// A fighter already using a weapon is refused, so a second one is not spent on top of the first.
bool MyPlayer::CanUseAWeapon(const std::string& weaponName) const {
  return combat && !combat->IsUsingAWeapon() && CanUseItem(weaponName);
}

void MyPlayer::TryToUseWeapon(const std::string& weaponName, const ResponseCallback& callback) {
  if (!CanUseAWeapon(weaponName)) return;
  WeaponContainer* container = weaponContainer.get();
  // The copy is looked up before anything is spent, so a weapon the scene does not hold costs the
  // player nothing.
  WeaponPickup* copy = container ? container->GetWeapon(weaponName) : nullptr;
  if (!copy) {
    platform::Log::Warning("MyPlayer: the scene's weapons hold no \"" + weaponName + "\"; the item is kept");
    return;
  }
  combat->EquipWeapon(copy->weapon);
  // Removed before the broadcast, so the count the callback receives is the one left after use.
  RemoveItem(weaponName);
  BroadCastItemUsed(weaponName, callback);
}

// Does not check that the item is owned; callers ask CanUseItem first. Any name that contains the
// health item's text counts as a kit, and other names are ignored. At full health the kit is kept
// and no callback is made.
void MyPlayer::TryToUseItem(const std::string& itemName, const ResponseCallback& callback) {
  if (itemName.find(InventoryConstants::ItemHealth) == std::string::npos) return;
  if (!health || health->IsFull()) return;
  health->AddHealth(HealthKitPoints());
  RemoveItem(itemName);
  BroadCastItemUsed(itemName, callback);
}

std::int32_t MyPlayer::HealthKitPoints() const {
  if (!health) return 0;
  return std::max<std::int32_t>(
      1, static_cast<std::int32_t>(std::lround(healthKitShare * static_cast<float>(health->MaxHp))));
}

void MyPlayer::BroadCastItemUsed(const std::string& itemName, const ResponseCallback& callback) {
  if (!callback) return;
  // The response lives on this stack frame, so a callback must copy what it needs and not keep the
  // pointer.
  const ItemUsedResponse response(itemName, inventory ? inventory->GetItemCount(itemName) : 0);
  callback(&response);
}

void MyPlayer::RemoveItem(const std::string& itemName) {
  if (inventory) inventory->RemoveItem(itemName);
}

bool MyPlayer::CanExecuteASpecialMove() const {
  return combat && combat->EnergySystem() && combat->EnergySystem()->HasEnergyAvailable();
}

// Neither checks nor spends energy here: CanExecuteASpecialMove answers the first and
// RemoveEnergyAfterSpecialMove does the second.
void MyPlayer::TryToExecuteASpecialMove(const std::string& action, const ResponseCallback& callback) {
  if (specialMoves) specialMoves->ExecuteSpecialMove(action, callback);
}

void MyPlayer::RemoveEnergyAfterSpecialMove() {
  if (combat && combat->EnergySystem()) combat->EnergySystem()->RemoveEnergy();
}

void MyPlayer::AddPoints(std::int32_t points) {
  // Logged as an error rather than passed over, because without an inventory the points have
  // nowhere else to go.
  if (!inventory) {
    platform::Log::Error("MyPlayer: no inventory on " + gameObject().name() + "; the run's points are lost");
    return;
  }
  inventory->AddThePoints(points);
}

void MyPlayer::SaveInventory() {
  if (!inventory) {
    platform::Log::Error("MyPlayer: no inventory on " + gameObject().name() + "; nothing was saved");
    return;
  }
  inventory->SaveInventory();
}

}  // namespace game

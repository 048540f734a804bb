#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "combat/BUTTONSTATE.h"
#include "combat/CallbackResponse.h"
#include "effects/ExplosionManagerGateway.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace game {

class CameraEffects;
class HealthSystem;
class InputManager;
class ItemRepository;
class PlayerActionResolver;
class PlayerCombat;
class PlayerInventory;
class PlayerMovement;
class SpecialMoves;
class StaminaSystem;
class WeaponContainer;

// The fighter's root component. Wires the fighter's parts together when it is spawned, drains
// and refills stamina from the defend button, turns weapon, item and special-move actions into
// effects through its action resolver, and tells whoever listens that the fighter has died.
class MyPlayer : public platform::Component {
 public:
  MyPlayer();
  ~MyPlayer() override;

  // Raised once, when the fighter has died.
  platform::Event<> onDeadEvent;
  PlayerInventory* inventory = nullptr;
  PlayerCombat* combat = nullptr;
  PlayerMovement* movement = nullptr;
  HealthSystem* health = nullptr;
  StaminaSystem* stamina = nullptr;
  platform::WeakRef<WeaponContainer> weaponContainer;
  SpecialMoves* specialMoves = nullptr;
  ExplosionManagerGateway explosionManagerGateway;
  std::unique_ptr<PlayerActionResolver> actionResolver;
  // The share of the fighter's full health a health kit gives back: the kit is priced against a
  // share of a fight, not a fixed number of points that shrinks as fighters grow tougher.
  float healthKitShare = 0.5f;

  // Once per spawn, by the spawn point. A missing part is logged and the rest still wired.
  void Init(InputManager* inputManager, ExplosionManagerGateway gateway, CameraEffects* cameraEffects,
            std::shared_ptr<ItemRepository> itemRepository);

  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnInputEvent(const std::string& action, BUTTONSTATE buttonState, const ResponseCallback& callback);
  void UpdateStamina(bool defendKeyDown);
  void OnPlayerDead();

  // --- items and weapons ----------------------------------------------------------------------
  bool CanUseItem(const std::string& itemName) const;
  // What one health kit heals: healthKitShare of full health, at least one point.
  std::int32_t HealthKitPoints() const;
  bool CanUseAWeapon(const std::string& weaponName) const;
  void TryToUseWeapon(const std::string& weaponName, const ResponseCallback& callback);
  void TryToUseItem(const std::string& itemName, const ResponseCallback& callback);
  // Tells the control that asked how many of the item are left.
  void BroadCastItemUsed(const std::string& itemName, const ResponseCallback& callback);
  void RemoveItem(const std::string& itemName);

  // --- special moves --------------------------------------------------------------------------
  bool CanExecuteASpecialMove() const;
  void TryToExecuteASpecialMove(const std::string& action, const ResponseCallback& callback);
  void RemoveEnergyAfterSpecialMove();

  // --- points and inventory (the game manager, the HUD) ---------------------------------------
  void AddPoints(std::int32_t points);
  void SaveInventory();
  PlayerInventory* GetPlayerInventory() const { return inventory; }

 private:
  void InitSpecialMoves(InputManager* inputManager);

  platform::Subscription deathSub_;
  platform::Subscription inputSub_;
};

}  // namespace game

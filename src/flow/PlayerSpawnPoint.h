#pragma once
#include <memory>
#include <optional>
#include <string>

#include "effects/ExplosionManagerGateway.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {
class Prefab;
}

namespace game {

class CameraEffects;
class InputManager;
class ItemRepository;
class MyPlayer;

// Where the fighter starts. Spawns the character chosen in the shop, or the scene's default
// fighter when none has been chosen, and wires it.
//
// Authored field: "defaultPlayerPrefab", a fighter blueprint path.
class PlayerSpawnPoint : public platform::Component {
 public:
  std::shared_ptr<const platform::Prefab> defaultPlayerPrefab;
  platform::WeakRef<platform::GameObject> playerInstance;

  void Deserialize(platform::FieldReader& fields) override;

  platform::GameObject* PlayerInstance() const { return playerInstance.get(); }
  // The fighter's MyPlayer, or null when there is no fighter.
  game::MyPlayer* MyPlayer() const;
  // The resource path of the blueprint the fighter was spawned from; "" before the spawn.
  const std::string& SpawnedBlueprint() const { return spawnedBlueprint_; }

  void Init(InputManager* inputManager, std::optional<ExplosionManagerGateway> explosionManagerGateway,
            CameraEffects* cameraEffects, std::shared_ptr<ItemRepository> itemRepository);

 private:
  void LoadPlayer(const platform::Prefab& blueprint, InputManager* inputManager, ExplosionManagerGateway gateway,
                  CameraEffects* cameraEffects, std::shared_ptr<ItemRepository> itemRepository);

  std::string spawnedBlueprint_;
};

}  // namespace game

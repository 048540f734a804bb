/*
 * Spawns the player's fighter at this object's position and hands it its input, effects, camera
 * and item services. Init picks the blueprint and refuses a second spawn, then LoadPlayer
 * instantiates it and wires its MyPlayer. Failures are logged and end the spawn early, so callers
 * must be ready for MyPlayer() to return null.
 */
#include "flow/PlayerSpawnPoint.h"

#include "combat/MyPlayer.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "progress/GlobalGameSettings.h"
#include "progress/ItemRepository.h"

namespace game {

void PlayerSpawnPoint::Deserialize(platform::FieldReader& fields) {
  fields.ReadPrefab("defaultPlayerPrefab", defaultPlayerPrefab);
}

// The return type needs its game:: prefix in this class, because the method of the same name hides
// the type.
game::MyPlayer* PlayerSpawnPoint::MyPlayer() const {
  platform::GameObject* fighter = playerInstance.get();
  return fighter ? fighter->GetComponent<game::MyPlayer>() : nullptr;
}

void PlayerSpawnPoint::Init(InputManager* inputManager, std::optional<ExplosionManagerGateway> explosionManagerGateway,
                            CameraEffects* cameraEffects, std::shared_ptr<ItemRepository> itemRepository) {
  if (playerInstance) {
    // Two fighters would both answer every button.
    platform::Log::Warning("PlayerSpawnPoint: " + gameObject().name() +
                           " has already spawned its fighter; the second spawn is skipped");
    return;
  }
  // The globally selected prefab wins; the authored default is used only when that one is null.
  // With both null there is nothing to spawn.
  const std::shared_ptr<const platform::Prefab>& blueprint =
      GlobalGameSettings::Player1Prefab ? GlobalGameSettings::Player1Prefab : defaultPlayerPrefab;
  if (!blueprint) {
    platform::Log::Error("Please assign a default player prefab in the  playerSpawnPoint");
    return;
  }
  // Recorded before the instantiation, so it names the chosen blueprint even if creating the
  // fighter then fails.
  spawnedBlueprint_ = blueprint->resourcePath();
  // No effects manager: a gateway over nothing, which spawns no effects.
  LoadPlayer(*blueprint, inputManager, explosionManagerGateway.value_or(ExplosionManagerGateway()), cameraEffects,
             std::move(itemRepository));
}

void PlayerSpawnPoint::LoadPlayer(const platform::Prefab& blueprint, InputManager* inputManager,
                                  ExplosionManagerGateway gateway, CameraEffects* cameraEffects,
                                  std::shared_ptr<ItemRepository> itemRepository) {
  platform::GameObject* fighter = scene().Instantiate(blueprint, transform().position(), platform::math::Identity());
  if (!fighter) {
    platform::Log::Error("PlayerSpawnPoint: the fighter \"" + blueprint.resourcePath() + "\" could not be created");
    return;
  }
  // Stored before the MyPlayer check, so a fighter without that component still counts as spawned:
  // a later Init is skipped, and MyPlayer() returns null.
  playerInstance = fighter;
  game::MyPlayer* player = fighter->GetComponent<game::MyPlayer>();
  if (!player) {
    platform::Log::Error("PlayerSpawnPoint: the fighter \"" + blueprint.resourcePath() +
                         "\" has no MyPlayer component");
    return;
  }
  player->Init(inputManager, gateway, cameraEffects, std::move(itemRepository));
}

}  // namespace game

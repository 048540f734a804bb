/*
 * Compares the spawn points and enemies of a fight scene with the street limits of the stage that
 * scene loads. Check() builds the stage's prefab in a scratch scene to reach its StageData, then
 * hands each object to CheckObject(), which logs an error when BrokenLimit() returns a text. A
 * scene or stage that offers nothing to compare with ends the check early, and the log is the only
 * result.
 */
#include "app/validate/StagePlacementCheck.h"

#include <string>

#include "enemies/Stage.h"
#include "flow/LevelInit.h"
#include "flow/PlayerSpawnPoint.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/resources/ObjectBuilder.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "progress/Constants.h"

namespace app {
namespace {

// The first limit `position` breaks, as "field value", or empty when it stands inside.
std::string BrokenLimit(const game::StageData& street, const platform::Vector3& position) {
  // A position exactly on a limit is inside, and y is never tested. The first hit wins: with
  // streetLeft -5 and streetFar 4, an object at x -6, z 9 is reported for streetLeft alone.
  if (position.x < street.StreetLeft()) return "streetLeft " + platform::FloatText(street.StreetLeft());
  if (position.x > street.StreetRight()) return "streetRight " + platform::FloatText(street.StreetRight());
  if (position.z < street.streetNear) return "streetNear " + platform::FloatText(street.streetNear);
  if (position.z > street.streetFar) return "streetFar " + platform::FloatText(street.streetFar);
  return "";
}

void CheckObject(const platform::GameObject& object, const game::StageData& street, const std::string& stagePath) {
  const platform::Vector3 p = object.transform().position();
  const std::string limit = BrokenLimit(street, p);
  if (limit.empty()) return;
  platform::Log::Error("object \"" + object.name() + "\": transform.position [" + platform::FloatText(p.x) + ", " +
                       platform::FloatText(p.y) + ", " + platform::FloatText(p.z) + "] lies outside the street of " +
                       stagePath + " (" + limit + ")");
}

}  // namespace

void StagePlacementCheck::Check(const platform::Scene& scene) {
  const auto* init = scene.FindObjectOfType<game::LevelInit>(true);
  if (!init || !init->createGameManager || init->stageToLoad.empty()) return;
  const std::string stagePath = "Stages/" + init->stageToLoad;
  auto prefab = platform::Resources::LoadPrefab(stagePath);
  if (!prefab) return;  // reported as a missing resource
  // `stage` points into this scene, so it has to live until both loops below are done.
  platform::Scene scratch("stage check");
  platform::ObjectBuilder builder(scratch);
  platform::GameObject* root = builder.BuildPrefab(*prefab, nullptr);
  const auto* stage = root ? root->GetComponent<game::Stage>() : nullptr;
  if (!stage || !stage->stageData) return;  // the stage's own file reports why

  for (const auto* spawn : scene.FindObjectsOfType<game::PlayerSpawnPoint>(true)) {
    CheckObject(spawn->gameObject(), *stage->stageData, stagePath);
  }
  // Enemies are found by tag and spawn points by component, so an object that is both is checked
  // twice.
  for (const auto& object : scene.objects()) {
    if (object->tag() == game::Constants::EnemyTag) CheckObject(*object, *stage->stageData, stagePath);
  }
}

}  // namespace app

#include "enemies/Stage.h"

#include <algorithm>

#include "enemies/StreetLimits.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/FieldReader.h"

namespace game {
namespace {

// A band narrower than the body holds it at its middle.
float Within(float value, float low, float high, float radius) {
  if (high - low < 2.0f * radius) return 0.5f * (low + high);
  return std::clamp(value, low + radius, high - radius);
}

}  // namespace

void Stage::Deserialize(platform::FieldReader& fields) { fields.ReadAsset("stageData", stageData); }

void Stage::OnEnable() {
  // The limits act on where the physics step left the bodies, so the physics goes first.
  scene().System<platform::PhysicsWorld>();
  scene().System<StreetLimits>().Bind(this);
}

void Stage::OnDisable() {
  if (auto* limits = scene().FindSystem<StreetLimits>()) limits->Unbind(this);
}

platform::Vector3 Stage::InsideStreet(const platform::Vector3& position, float radius) const {
  if (!stageData) return position;
  const StageData& d = *stageData;
  return {Within(position.x, d.StreetLeft(), d.StreetRight(), radius), position.y,
          Within(position.z, d.streetNear, d.streetFar, radius)};
}

}  // namespace game

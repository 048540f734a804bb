#pragma once
#include "platform/Component.h"

namespace game {

// Marks where projectiles appear: placed under the fighter's weapon bone.
class ProjectileSpawnPos : public platform::Component {};

}  // namespace game

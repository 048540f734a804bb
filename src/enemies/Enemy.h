#pragma once
#include "enemies/MyEnemy.h"

namespace game {

// An ordinary enemy of a wave.
class Enemy : public MyEnemy {};

}  // namespace game

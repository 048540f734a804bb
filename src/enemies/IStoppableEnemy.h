#pragma once
#include "enemies/IStoppeable.h"

namespace game {

class MyEnemy;

// Lets the pools freeze an enemy: its behaviour switches off and keeps it idle.
class IStoppableEnemy : public IStoppeable {
 public:
  MyEnemy* myEnemy = nullptr;

  void Awake() override;
  void Stop() override;
};

}  // namespace game

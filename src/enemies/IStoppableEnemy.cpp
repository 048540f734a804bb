#include "enemies/IStoppableEnemy.h"

#include "enemies/MyEnemy.h"
#include "platform/Log.h"

namespace game {

void IStoppableEnemy::Awake() { myEnemy = GetComponent<MyEnemy>(); }

void IStoppableEnemy::Stop() {
  // A pooled object that never woke has not looked its record up yet.
  if (!myEnemy) myEnemy = GetComponent<MyEnemy>();
  if (myEnemy) {
    myEnemy->Stop();
  } else {
    platform::Log::Warning("IStoppableEnemy on " + gameObject().name() + " has no enemy record to stop");
  }
}

}  // namespace game

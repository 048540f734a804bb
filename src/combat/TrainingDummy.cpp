/*
 * Adds each blow to a running tally and a lifetime total, then logs both the blow and the tally.
 */
#include "combat/TrainingDummy.h"

#include <string>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"

namespace game {

void TrainingDummy::Deserialize(platform::FieldReader& fields) {
  fields.Read("resetAfter", resetAfter, platform::Range::NotNegative());
}

void TrainingDummy::Hit(const DamageObject& damageObject, DIRECTION) {
  const float now = platform::Time::time();
  // Tested before lastHitTime moves on, or the pause would read zero. With 2 seconds, hits at 1.0
  // and 3.0 share a tally; one at 3.1 after 1.0 starts anew.
  if (hits > 0 && now - lastHitTime > resetAfter) {
    hits = 0;
    damageTaken = 0;
  }
  lastHitTime = now;
  lastDamage = damageObject.damage;
  ++hits;
  damageTaken += lastDamage;
  ++totalHits;
  totalDamage += lastDamage;
  const std::string attack = damageObject.animTrigger.empty() ? "an attack" : damageObject.animTrigger;
  platform::Log::Info(gameObject().name() + " took " + std::to_string(lastDamage) + " damage from " + attack + " (" +
                      std::to_string(damageTaken) + " in " + std::to_string(hits) + " hit" + (hits == 1 ? "" : "s") +
                      ")");
}

}  // namespace game

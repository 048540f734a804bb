/*
 * Reads deathtimer, which Delay hands to the base class.
 */
#include "effects/DestroyMe.h"

#include "platform/resources/FieldReader.h"

namespace game {

void destroyMe::Deserialize(platform::FieldReader& fields) { fields.Read("deathtimer", deathtimer); }

}  // namespace game

/*
 * Reads the authored delay that the inherited hide timer runs on.
 */
#include "effects/SelfDestruct.h"

#include "platform/resources/FieldReader.h"

namespace game {

void SelfDestruct::Deserialize(platform::FieldReader& fields) { fields.Read("selfdestruct_in", selfdestruct_in); }

}  // namespace game

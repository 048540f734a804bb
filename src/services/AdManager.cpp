/*
 * Starts the ads service with the deserialized identifier, or the build's when that is empty, so
 * Deserialize must run before Start.
 */
#include "services/AdManager.h"

#include "platform/resources/FieldReader.h"
#include "platform/services/AdsClient.h"
#include "platform/services/BuildSettings.h"

namespace game {

void AdManager::Deserialize(platform::FieldReader& fields) { fields.Read("gameID", gameID); }

void AdManager::Start() {
  platform::AdsClient::Shared().Initialize(gameID.empty() ? platform::BuildSettings::adsGameId() : gameID, false);
}

}  // namespace game

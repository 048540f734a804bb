/*
 * Reads the service identifiers once and serves them from a static cache. The content file comes
 * first, then non-empty environment variables replace its values.
 */
#include "platform/services/BuildSettings.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/resources/Resources.h"

namespace platform {

BuildSettings::Values& BuildSettings::Cache() {
  static Values v;
  return v;
}

bool& BuildSettings::Loaded() {
  static bool loaded = false;
  return loaded;
}

const BuildSettings::Values& BuildSettings::Get() {
  if (Loaded()) return Cache();
  // Set before reading, so a missing file is warned about once and not tried again until Reset.
  Loaded() = true;
  Values& v = Cache();
  if (auto json = Resources::LoadJson("BuildSettings"); json && json->is_object()) {
    v.adsGameId = json->value("adsGameId", "");
    v.analyticsApiKey = json->value("analyticsApiKey", "");
  } else {
    Log::Warning("BuildSettings: no readable content file BuildSettings.json; services run unconfigured");
  }
  if (const char* id = std::getenv("RUMBLEROW_ADS_GAME_ID"); id && *id) v.adsGameId = id;
  if (const char* key = std::getenv("RUMBLEROW_ANALYTICS_KEY"); key && *key) v.analyticsApiKey = key;
  return v;
}

const std::string& BuildSettings::adsGameId() { return Get().adsGameId; }
const std::string& BuildSettings::analyticsApiKey() { return Get().analyticsApiKey; }

// Clears the cached strings in place, so references handed out earlier see them become empty.
void BuildSettings::Reset() {
  Loaded() = false;
  Cache() = Values{};
}

}  // namespace platform

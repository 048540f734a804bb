#pragma once
#include <string>

namespace platform {

// Settings of the build that the services need: the ads game identifier and the analytics key.
// Read from the content file "BuildSettings"; the environment (RUMBLEROW_ADS_GAME_ID,
// RUMBLEROW_ANALYTICS_KEY) overrides them. They are identifiers, never written to the log.
class BuildSettings {
 public:
  static const std::string& adsGameId();
  static const std::string& analyticsApiKey();
  // Forgets what was read (tests, content root changes).
  static void Reset();

 private:
  struct Values {
    std::string adsGameId;
    std::string analyticsApiKey;
  };
  static const Values& Get();
  static Values& Cache();
  static bool& Loaded();
};

}  // namespace platform

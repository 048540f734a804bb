/*
 * Sets up the shared analytics client once per gateway object, using the key from the build
 * settings. LogEvent is static and goes straight to that client without consulting the flag.
 */
#include "services/AnalyticsGateway.h"

#include "platform/services/BuildSettings.h"

namespace game {

void AnalyticsGateway::Init() {
  if (initialized) return;
  auto& client = platform::AnalyticsClient::Shared();
  client.SetDiagnosticLogging(true);
  client.Initialize(platform::BuildSettings::analyticsApiKey());
  initialized = true;
}

void AnalyticsGateway::LogEvent(const std::string& eventName) {
  platform::AnalyticsClient::Shared().LogEvent(eventName);
}

void AnalyticsGateway::LogEvent(const std::string& eventName, const Properties& eventProperties) {
  platform::AnalyticsClient::Shared().LogEvent(eventName, eventProperties);
}

}  // namespace game

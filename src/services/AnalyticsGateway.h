#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/services/AnalyticsClient.h"

namespace game {

// The game's only door to the analytics client: initialises it once, forwards named events.
class AnalyticsGateway : public platform::Component {
 public:
  using Properties = platform::AnalyticsClient::Properties;

  bool initialized = false;

  void Awake() override { Init(); }
  void Init();
  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const Properties& eventProperties);
};

}  // namespace game

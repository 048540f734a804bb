#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "ShippedCanvasFixture.h"
#include "combat/CallbackResponse.h"
#include "combat/ItemUsedResponse.h"
#include "platform/services/AdsClient.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/ScriptedAdsClient.h"

namespace app {
void RegisterGameTypes();
void RegisterCombatTypes();
void RegisterHudTypes();
void RegisterShopWindowsTypes();
}  // namespace app

namespace game::testing {

// The shipped UI resource and texts in one language, brought up the way a level does, with a
// scripted ads service so no test depends on the offline video.
class ShippedUiTest : public ShippedCanvasTest {
 protected:
  void BringUp(const std::string& language) {
    app::RegisterGameTypes();
    app::RegisterCombatTypes();
    app::RegisterHudTypes();
    app::RegisterShopWindowsTypes();
    platform::BuildSettings::Reset();  // read the shipped settings, whatever an earlier test cached
    auto client = std::make_unique<platform::ScriptedAdsClient>();
    ads = client.get();
    platform::AdsClient::SetShared(std::move(client));
    LoadShippedCanvas(language);
  }

  platform::ScriptedAdsClient* ads = nullptr;
};

// The fighter's answer after using an item, as the input handling hands it to the button.
template <typename Response = ItemUsedResponse>
std::unique_ptr<CallbackResponse> ItemAnswer(const std::string& itemName, std::int32_t itemCount) {
  if constexpr (std::is_base_of_v<CallbackResponse, Response>) {
    return std::make_unique<Response>(itemName, itemCount);
  } else {
    struct Answer : CallbackResponse, Response {
      Answer(const std::string& n, std::int32_t c) : Response(n, c) {}
    };
    return std::make_unique<Answer>(itemName, itemCount);
  }
}

}  // namespace game::testing

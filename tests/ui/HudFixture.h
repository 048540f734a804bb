#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "../platform/ui/UiTestSupport.h"
#include "combat/CallbackResponse.h"
#include "platform/Application.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/services/AdsClient.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/ScriptedAdsClient.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/ItemUsedResponse.h"
#include "ui/LanguajeManager.h"
#include "ui/UIManager.h"

namespace app {
void RegisterGameTypes();
void RegisterCombatTypes();
void RegisterHudTypes();
void RegisterShopWindowsTypes();
}  // namespace app

namespace game::testing {

// The shipped UI resource and texts in one language, brought up the way a level does, with a
// scripted ads service so no test depends on the offline video.
class ShippedUiTest : public testing_support::UiTest {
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
    platform::Application::SetSystemLanguage(language);
    auto languages = platform::Resources::LoadPrefab("Manager/LanguajeManager");
    ASSERT_TRUE(languages);
    scene().Instantiate(*languages)->GetComponent<LanguajeManager>()->Init();
    auto prefab = platform::Resources::LoadPrefab("UI/SeparatedCanvas");
    ASSERT_TRUE(prefab);
    root = scene().Instantiate(*prefab);
    if (!root) {
      for (const auto& e : log.entries()) ADD_FAILURE() << e.message;
    }
    ASSERT_NE(root, nullptr);
    ui = root->GetComponent<UIManager>();
    ASSERT_NE(ui, nullptr);
    ui->DisableAllScreens();
    ui->InitAlerts();
  }

  platform::GameObject& At(const std::string& path) {
    auto* t = root->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  template <typename T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  std::string Caption(const std::string& path) { return Get<platform::Text>(path).text; }
  platform::Vector2 Centre(const std::string& path) {
    return platform::RectTransform::LayoutOf(At(path)).screen().center();
  }

  platform::GameObject* root = nullptr;
  UIManager* ui = nullptr;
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

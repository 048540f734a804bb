#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../platform/ui/UiTestSupport.h"
#include "platform/Application.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/LanguajeManager.h"
#include "ui/UIManager.h"

namespace game::testing {

// The shipped UI resource and its texts in one language, as a level brings them up: every
// screen hidden and the alerts ready. Paths are below the canvas root.
class ShippedCanvasTest : public testing_support::UiTest {
 protected:
  // Check HasFatalFailure() after it: a canvas that does not build fails the test with what
  // the loader logged.
  void LoadShippedCanvas(const std::string& language) {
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
};

}  // namespace game::testing

#pragma once
#include <string>

#include "app/registration/ComponentRegistration.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "ui/LanguajeManager.h"

namespace game::testing {

// A temporary content root with the UI types registered: tests write the small UI they need.
class UiContentTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterGameTypes();  // the shipped screens use types of every subsystem
    platform::Canvas::SetScreenSize({1280, 720});
  }
  platform::GameObject* Build(const std::string& path, const std::string& json) {
    Write(path + ".json", json);
    auto prefab = platform::Resources::LoadPrefab(path);
    return prefab ? scene().Instantiate(*prefab) : nullptr;
  }
  platform::GameObject* Find(const std::string& path) { return scene().Find(path); }
};

}  // namespace game::testing

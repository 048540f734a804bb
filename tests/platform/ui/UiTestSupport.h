#pragma once
#include <string>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

// A runtime with the UI types registered, a 1280x720 screen, and helpers that build UI in code
// and drive it through the same Input calls the front ends make.
class UiTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();  // the shipped screens use types of every subsystem
    platform::Runtime::RunResetHooks();
    platform::Canvas::SetScreenSize({1280.0f, 720.0f});
  }

  platform::GameObject& MakeCanvas(const std::string& name = "Canvas") {
    platform::GameObject& go = scene().CreateGameObject(name);
    go.AddComponent<platform::Canvas>();
    return go;
  }

  // An element placed by its top-left corner in reference pixels, optionally with an image.
  platform::GameObject& MakeElement(const std::string& name, platform::GameObject& parent, platform::Vector2 topLeft,
                                    platform::Vector2 size, bool withImage = true) {
    platform::GameObject& go = scene().CreateGameObject(name, &parent.transform());
    auto& rt = go.AddComponent<platform::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = platform::Vector2(0.0f);
    rt.anchoredPosition = topLeft;
    rt.sizeDelta = size;
    if (withImage) go.AddComponent<platform::Image>();
    return go;
  }

  void PointerDown(platform::Vector2 p) {
    platform::Input::SetPointer(p, true);
    Frames(1);
  }
  void PointerUp(platform::Vector2 p) {
    platform::Input::SetPointer(p, false);
    Frames(1);
  }
  void DragTo(platform::Vector2 p) {
    platform::Input::MovePointer(p);
    Frames(1);
  }
  void Click(platform::Vector2 p) {
    PointerDown(p);
    PointerUp(p);
  }
  void Press(platform::KeyCode key) {
    platform::Input::SetKey(key, true);
    Frames(1);
    platform::Input::SetKey(key, false);
    Frames(1);
  }
};

}  // namespace testing_support

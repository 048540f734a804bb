#pragma once
#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/resources/AssetRegistry.h"
#include "platform/resources/ContentFixture.h"

namespace testing_support {

// Records the operations an animator sends to its object, with their arguments, in order.
struct CallRecorder : platform::Component {
  CallRecorder(std::initializer_list<std::string> names) {
    for (const auto& name : names) {
      ExposeWithArgument(name, [this, name](const std::any& argument) {
        calls.push_back(name);
        arguments.push_back(argument);
      });
    }
  }
  std::vector<std::string> calls;
  std::vector<std::any> arguments;
};

// A content folder with the animation asset types registered, and helpers to build an animated
// object from controller text.
class AnimationTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    platform::AssetRegistry::Register<platform::AnimationClip>("AnimationClip");
    platform::AssetRegistry::Register<platform::AnimatorController>("AnimatorController");
  }

  std::shared_ptr<platform::AnimatorController> LoadController(const std::string& json,
                                                               const std::string& path = "Animations/Test") {
    Write(path + ".json", json);
    return platform::Resources::Load<platform::AnimatorController>(path);
  }

  // An object carrying an Animator that plays the controller.
  platform::Animator& Animated(const std::shared_ptr<platform::AnimatorController>& controller,
                               const std::string& name = "Unit") {
    auto& object = scene().CreateGameObject(name);
    auto& animator = object.AddComponent<platform::Animator>();
    animator.SetController(controller);
    return animator;
  }

  // The name of the state the animator is in.
  static std::string StateName(const platform::Animator& animator) {
    if (!animator.controller()) return "<no controller>";
    for (const auto& state : animator.controller()->states()) {
      if (state.nameHash == animator.GetCurrentStateInfo().nameHash) return state.name;
    }
    return "<none>";
  }
};

}  // namespace testing_support

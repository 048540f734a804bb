#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace game {

// Switches scenes behind a fade: covers the screen, waits a second, loads. A second request
// during a switch is ignored.
class UISceneLoader : public platform::Component {
 public:
  static constexpr float kFadeDuration = 0.4f;
  static constexpr float kFadeDelay = 0.4f;
  static constexpr float kLoadDelay = 1.0f;

  bool loadSceneInProgress = false;

  UISceneLoader();
  void OnDisable() override;
  void LoadScene(const std::string& sceneName);

 private:
  platform::Coroutine SwitchScene(std::string sceneName);
};

}  // namespace game

/*
 * Runs a scene change as a coroutine, with loadSceneInProgress refusing further requests until it
 * ends or the component is disabled.
 */
#include "ui/UISceneLoader.h"

#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/UiBindings.h"
#include "ui/UIFader.h"

namespace game {

UISceneLoader::UISceneLoader() {
  ExposeWithArgument("LoadScene", [this](const std::any& name) { LoadScene(platform::UiBindings::AsString(name)); });
}

void UISceneLoader::OnDisable() {
  // Deactivation stops the switch; without this every later request would be refused.
  loadSceneInProgress = false;
}

void UISceneLoader::LoadScene(const std::string& sceneName) {
  if (loadSceneInProgress) return;
  StartCoroutine(SwitchScene(sceneName));
}

platform::Coroutine UISceneLoader::SwitchScene(std::string sceneName) {
  loadSceneInProgress = true;
  // The fade needs 0.4 s of delay plus 0.4 s of fading, so at normal game speed the screen is
  // covered before the 1 s wait ends. Without a fader the load still goes ahead.
  if (auto* fader = scene().FindObjectOfType<UIFader>()) fader->Fade(UIFader::FADE::FadeOut, kFadeDuration, kFadeDelay);
  co_await platform::WaitForSeconds{kLoadDelay};
  platform::SceneManager::LoadScene(sceneName);
  loadSceneInProgress = false;
}

}  // namespace game

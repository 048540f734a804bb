/*
 * Fades the on-screen controls by the alpha of their canvas group, looking them up once for each
 * scene and writing only when the answer changes.
 */
#include "app/input/TouchControlsVisibility.h"

#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIManager.h"
#include "ui/UI_Screen.h"

namespace app {

void TouchControlsVisibility::Update(InputDevice device) {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (!scene) return;
  const bool newScene = scene != scene_;
  if (newScene) FindControls(*scene);
  platform::GameObject* controls = controls_.get();
  // Going from keyboard to gamepad changes nothing, as both hide the controls. A new scene is
  // always written to, because its controls have not had the current state applied.
  if (!controls || (!newScene && HiddenFor(device) == HiddenFor(appliedFor_))) return;
  appliedFor_ = device;
  auto* group = controls->GetComponent<platform::CanvasGroup>();
  if (!group) group = &controls->AddComponent<platform::CanvasGroup>();
  group->alpha = HiddenFor(device) ? 0.0f : 1.0f;
}

void TouchControlsVisibility::FindControls(const platform::Scene& scene) {
  scene_ = &scene;
  auto* ui = scene.FindObjectOfType<game::UIManager>(true);
  const game::UI_Screen* screen = ui ? ui->GetMenu(kScreenName) : nullptr;
  controls_ = screen ? screen->UI_Gameobject : nullptr;
}

}  // namespace app

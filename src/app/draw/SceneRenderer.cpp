#include "app/draw/SceneRenderer.h"

#include "app/draw/UiRenderer.h"
#include "platform/Scene.h"

namespace app {

void SceneRenderer::Draw(Painter& painter, platform::Scene* scene) {
  painter.ClearClip();
  // Clears the whole target, letterbox bars included, which stay black whatever the scene draws.
  painter.Clear(Color(0, 0, 0));
  if (!scene) return;
  world_.Draw(painter, *scene);
  painter.ClearClip();
  UiRenderer::Draw(painter, *scene);
}

}  // namespace app

/*
 * Builds a renderer for a single picture, draws the active scene and saves it; the first step that
 * fails ends the chain and its reason is logged.
 */
#include "app/desktop/Screenshot.h"

#include "app/desktop/OffscreenRenderer.h"
#include "platform/Log.h"

namespace app {

bool Screenshot::Capture(const std::string& file, int width, int height) {
  OffscreenRenderer renderer(width, height);
  if (!renderer.ok() || !renderer.RenderFrameOffscreen() || !renderer.SavePng(file)) {
    platform::Log::Error("screenshot: " + renderer.error());
    return false;
  }
  platform::Log::Info("screenshot: wrote " + file);
  return true;
}

}  // namespace app

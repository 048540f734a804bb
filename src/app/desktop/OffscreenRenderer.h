#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "app/desktop/SdlPainter.h"
#include "app/draw/SceneRenderer.h"

namespace platform {
class Scene;
}

namespace app {

// Draws frames into a plain SDL_Surface with SDL's software renderer: no window and no video
// driver are needed, so screenshots and render benchmarks run anywhere. The 1280×720 canvas is
// scaled (letterboxed) to the surface size.
class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False when the surface or renderer could not be made; error() says why.
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // One frame of the active scene (or of `scene`) into the surface.
  bool RenderFrameOffscreen();
  bool RenderFrameOffscreen(platform::Scene* scene);
  // A picture of its own (a chart) drawn on the canvas instead of a scene.
  bool RenderOffscreen(const std::function<void(Painter&)>& draw);
  // Writes the surface as a PNG; false with a reason in error().
  bool SavePng(const std::string& file);

  SDL_Surface* surface() const { return surface_; }
  // The pixel at (x, y) of the surface as RGBA (tests look at what was drawn).
  Color PixelAt(int x, int y) const;
  const SceneRenderer& scene() const { return sceneRenderer_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  SceneRenderer sceneRenderer_;
  std::string error_;
};

}  // namespace app

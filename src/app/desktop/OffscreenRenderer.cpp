/*
 * Draws scenes or custom painting into a memory surface through SDL's software renderer, so no
 * window is needed. The constructor builds surface, renderer and painter in that order and stops
 * at the first failure, leaving the reason in error_. The render methods then fill the surface,
 * and SavePng and PixelAt read whatever the last one left there.
 */
#include "app/desktop/OffscreenRenderer.h"

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "platform/SceneManager.h"

namespace app {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
  if (width < 16 || height < 16 || width > 8192 || height > 8192) {
    error_ =
        "the picture size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 16x16 to 8192x8192";
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = std::string("cannot make a picture surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  // Drawing keeps using canvas coordinates whatever the picture's size: at 640×360, the 1280×720
  // canvas is scaled by half. Another aspect ratio gets bars.
  SDL_RenderSetLogicalSize(renderer_, SceneRenderer::kCanvasWidth, SceneRenderer::kCanvasHeight);
  painter_ = std::make_unique<SdlPainter>(renderer_, SceneRenderer::kCanvasWidth, SceneRenderer::kCanvasHeight);
  painter_->DrawStraightInto(surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
  painter_.reset();  // its textures belong to the renderer
  // Each pointer is tested because construction may have stopped halfway. The renderer goes before
  // the surface it draws into.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::RenderFrameOffscreen() { return RenderFrameOffscreen(platform::SceneManager::ActiveScene()); }

bool OffscreenRenderer::RenderFrameOffscreen(platform::Scene* scene) {
  if (!ok()) return false;
  sceneRenderer_.Draw(*painter_, scene);
  SDL_RenderPresent(renderer_);
  painter_->EndFrame();
  return true;
}

bool OffscreenRenderer::RenderOffscreen(const std::function<void(Painter&)>& draw) {
  if (!ok()) return false;
  draw(*painter_);
  // Presenting runs the queued drawing, so the surface holds the finished picture when this
  // returns.
  SDL_RenderPresent(renderer_);
  painter_->EndFrame();
  return true;
}

bool OffscreenRenderer::SavePng(const std::string& file) {
  if (!ok()) return false;
  if (file.empty()) {
    error_ = "no file name for the screenshot";
    return false;
  }
  const auto parent = std::filesystem::path(file).parent_path();
  std::error_code ec;
  // A bare name such as shot.png has no parent and goes to the current directory. Passing ec keeps
  // the check from throwing, so an unreadable path is reported like a missing folder.
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
    error_ = "the folder '" + parent.string() + "' does not exist";
    return false;
  }
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    error_ = "cannot write '" + file + "': " + IMG_GetError();
    return false;
  }
  return true;
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color(0, 0, 0, 0);
  // Rows are stepped by pitch, in bytes, as SDL may pad them beyond width × 4. The copy below
  // avoids reading the bytes through a wrongly typed pointer, and SDL_GetRGBA sorts out the
  // channel order.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, row + x * 4, 4);
  Color c;
  SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace app

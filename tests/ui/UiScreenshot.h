#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/SdlPainter.h"
#include "app/draw/UiRenderer.h"
#include "platform/Scene.h"

namespace game::testing {

// Draws every canvas of the scene over a dark grey, as the desktop front end does, and writes
// the 1280x720 picture as file in $RUMBLE_UI_SHOTS, else /tmp/rumble-ui-shots. For the
// disabled picture tests: a person looks at the result.
inline void WriteUiScreenshot(platform::Scene& scene, const std::string& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) SDL_FreeSurface(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    app::SdlPainter painter(renderer, 1280, 720);
    painter.DrawStraightInto(surface);  // as the game's off-screen pictures
    painter.Clear(app::Color(40, 44, 52));
    app::UiRenderer::Draw(painter, scene);
    SDL_RenderPresent(renderer);
  }
  const char* dir = std::getenv("RUMBLE_UI_SHOTS");
  const std::filesystem::path folder = dir && *dir ? dir : "/tmp/rumble-ui-shots";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(IMG_SavePNG(surface, (folder / file).string().c_str()), 0) << IMG_GetError();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace game::testing

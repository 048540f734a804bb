/*
 * Paints a fighter on a disc and delivers the picture as an SDL surface, a PNG or an SVG.
 * PaintIcon holds the whole composition as fractions of the icon's size and talks to the abstract
 * Painter, so the pixel path (Draw) and the vector path (WriteSvg) share it. WritePng goes through
 * Draw and so inherits its size check. A failure comes back as false or null with the reason in
 * the caller's error string.
 */
#include "app/desktop/GameIcon.h"

#include <SDL_image.h>

#include <fstream>
#include <memory>

#include "app/desktop/SdlPainter.h"
#include "app/draw/FigureDrawer.h"
#include "app/draw/SvgPainter.h"
#include "platform/animation/Pose.h"
#include "platform/render/FigureLook.h"

namespace app {
namespace {

constexpr Color kBackground{30, 42, 58};
constexpr Color kRing{255, 143, 0};

void DressForTheIcon(platform::FigureLook& look) {
  look.headband = true;
  look.gloves = true;
  look.sleeveless = true;
  // The same orange as kRing, as fractions: 0.56 × 255 is about 143. Change both together to keep
  // them matching.
  look.accent = {1.0f, 0.56f, 0.0f, 1.0f};
}

// Mid-punch: front fist straight out, the back hand guarding the chin, feet apart.
platform::Pose PunchPose() {
  using platform::Joint;
  platform::Pose pose;
  pose[Joint::Torso] = 8.0f;
  pose[Joint::UpperArmFront] = 82.0f;
  pose[Joint::ForearmFront] = 8.0f;
  pose[Joint::UpperArmBack] = 35.0f;
  pose[Joint::ForearmBack] = 110.0f;
  pose[Joint::ThighFront] = 28.0f;
  pose[Joint::ShinFront] = -12.0f;
  pose[Joint::ThighBack] = -22.0f;
  pose[Joint::ShinBack] = -18.0f;
  pose.bodyOffset = {0.0f, -0.06f};
  return pose;
}

// Up to this size the dark fighter on the dark disc is a blur and the ring a hair: small icons put
// him larger, his legs running off the bottom, on a plain disc of the ring's colour.
constexpr int kLargestSmallIcon = 32;

void PaintIcon(Painter& painter, float size) {
  const float centre = size / 2.0f;
  platform::FigureLook look;
  DressForTheIcon(look);
  // The figure is 1.8 units tall standing; a stance is a little shorter.
  if (size <= kLargestSmallIcon) {
    painter.FillCircle({centre, centre}, size * 0.5f, kRing);
    const float pixelsPerUnit = size * 0.85f / platform::FigureLook::kBaseHeight;
    FigureDrawer::Draw(painter, look, PunchPose(), {size * 0.42f, size * 1.02f}, pixelsPerUnit, 1.0f);
    return;
  }
  // Two nested discs make the ring: radii of 0.49 and 0.44 leave a band 0.05 of the size wide,
  // 12.8 pixels at 256 but only 1.6 if it were drawn at 32.
  painter.FillCircle({centre, centre}, size * 0.49f, kRing);
  painter.FillCircle({centre, centre}, size * 0.44f, kBackground);
  const float pixelsPerUnit = size * 0.62f / platform::FigureLook::kBaseHeight;
  FigureDrawer::Draw(painter, look, PunchPose(), {size * 0.40f, size * 0.86f}, pixelsPerUnit, 1.0f);
}

}  // namespace

SDL_Surface* GameIcon::Draw(int size, std::string& error) {
  if (size < kMinSize || size > kMaxSize) {
    error = "an icon of " + std::to_string(size) + " pixels is outside " + std::to_string(kMinSize) + " to " +
            std::to_string(kMaxSize);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make the icon's surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    // The message is copied before the surface is freed, since later SDL calls may replace it.
    error = std::string("cannot draw the icon: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // Alpha 0 leaves the corners outside the disc transparent.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  {
    // The inner scope destroys the painter while its renderer still exists. Presenting runs the
    // queued drawing, so the pixels are in the surface before the renderer goes.
    SdlPainter painter(renderer, size, size);
    PaintIcon(painter, static_cast<float>(size));
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool GameIcon::WriteSvg(const std::string& file, std::string& error) {
  constexpr int kViewSize = 256;
  SvgPainter painter(kViewSize, kViewSize);
  PaintIcon(painter, static_cast<float>(kViewSize));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << painter.Document();
  // Closing flushes the buffer, so the test below also catches a write that fails late, such as on
  // a full disk. A failed open ends up there too, as the stream stays in its failed state.
  out.close();
  if (!out) error = "cannot write '" + file + "'";
  return static_cast<bool>(out);
}

bool GameIcon::WritePng(int size, const std::string& file, std::string& error) {
  SDL_Surface* surface = Draw(size, error);
  if (!surface) return false;
  const bool written = IMG_SavePNG(surface, file.c_str()) == 0;
  if (!written) error = "cannot write '" + file + "': " + IMG_GetError();
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace app

/*
 * Prints an error to stderr and then, if SDL video comes up, repeats it in a small window and
 * blocks until the player dismisses it. ShowError draws a frame, then hands over to
 * WaitForDismissal, which waits briefly for one event and says whether to stop. The same path
 * releases renderer, window and video subsystem in that order, whichever of them were made.
 */
#include "app/desktop/StartupMessage.h"

#include <SDL.h>

#include <cstdio>

#include "app/desktop/SdlPainter.h"
#include "app/draw/UiRenderer.h"

namespace app {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 220;
constexpr float kMargin = 28.0f;
constexpr float kTitleSize = 26.0f;
constexpr float kTextSize = 19.0f;
constexpr int kFrameMilliseconds = 50;

}  // namespace

void StartupMessage::ShowError(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "rumblerow: %s\n", text.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;  // no display: stderr is all there is
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  // Stays null if the window failed too, so one check below covers both failures and reports SDL's
  // error.
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer) {
    // Scoped to this block so the painter is gone before its renderer is destroyed below.
    SdlPainter painter(renderer, kWidth, kHeight);
    // The window has a fixed size, so one wrap at 720 - 2 * 28 = 664 pixels serves each frame.
    const auto lines = UiRenderer::WrapLines(painter, text, kTextSize, FontWeight::Regular, kWidth - 2 * kMargin);
    do {
      painter.Clear(Color(0x14, 0x1A, 0x26));
      painter.FillRect({0, 0, kWidth, 6}, Color(0xC6, 0x28, 0x28));
      painter.DrawText(title, {kMargin, kMargin}, kTitleSize, Color(0xFF, 0x8F, 0x00), {}, FontWeight::Bold);
      float y = kMargin + kTitleSize * 1.8f;
      for (const auto& line : lines) {
        painter.DrawText(line, {kMargin, y}, kTextSize, Color(0xFF, 0xFF, 0xFF));
        y += kTextSize * 1.4f;
      }
      painter.DrawText("Enter / Esc", {kWidth - kMargin, kHeight - kMargin}, 15.0f, Color(0x9E, 0x9E, 0x9E),
                       {HAlign::Right, VAlign::Bottom});
      SDL_RenderPresent(renderer);
      painter.EndFrame();
    } while (!WaitForDismissal());
  } else {
    std::fprintf(stderr, "rumblerow: (no window for the message: %s)\n", SDL_GetError());
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool StartupMessage::WaitForDismissal() {
  SDL_Event event;
  // A timeout counts as "not yet", so the caller redraws at least about every 50 ms.
  if (!SDL_WaitEventTimeout(&event, kFrameMilliseconds)) return false;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_MOUSEBUTTONDOWN: return true;
    case SDL_KEYDOWN:
      return event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_ESCAPE ||
             event.key.keysym.sym == SDLK_KP_ENTER;
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
    default: return false;
  }
}

}  // namespace app

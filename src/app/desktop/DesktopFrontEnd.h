#pragma once
#include <SDL.h>

#include <memory>

#include "app/LaunchOptions.h"
#include "app/desktop/GamepadSet.h"
#include "app/desktop/InputDeviceFollower.h"
#include "app/desktop/InputDeviceTracker.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SdlPainter.h"
#include "app/desktop/TouchControlsVisibility.h"

namespace app {

// The desktop game: a resizable SDL window showing the 1280×720 canvas letterboxed, keyboard,
// mouse and gamepads fed into platform::Input, sound through SDL, and the frame loop at the
// game's target frame rate until the game or the player asks to quit.
class DesktopFrontEnd {
 public:
  static constexpr int kDefaultFrameRate = 60;

  // 0 after a normal quit; non-zero (with a message) when the window or the scene cannot start.
  static int Run(const LaunchOptions& options);

  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

 private:
  explicit DesktopFrontEnd(const LaunchOptions& options) : options_(options) {}
  bool Open();
  int Loop();
  void PollEvents();
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleMouseButton(const SDL_MouseButtonEvent& button);
  void RequestQuit();
  void ToggleFullscreen();
  void Render();

  const LaunchOptions& options_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  SceneRenderer sceneRenderer_;
  GamepadSet gamepads_;
  bool audioInstalled_ = false;
  bool padWasSteering_ = false;
  InputDeviceFollower deviceFollower_;
  TouchControlsVisibility touchControls_;
};

}  // namespace app

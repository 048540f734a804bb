#pragma once
#include <SDL.h>

#include <memory>

#include "app/desktop/FramePacer.h"
#include "app/desktop/GamepadSet.h"
#include "app/desktop/SdlPainter.h"
#include "app/draw/SceneRenderer.h"
#include "app/headless/RunTally.h"
#include "app/input/InputDeviceFollower.h"
#include "app/launch/LaunchOptions.h"
#include "app/replay/InputEvent.h"
#include "app/replay/RunInput.h"

namespace app {

// The desktop game: a resizable SDL window showing the 1280×720 canvas letterboxed, keyboard,
// mouse and gamepads fed into platform::Input, sound through SDL, and the frame loop paced by
// vsync (or capped at the game's target frame rate) until the game or the player asks to quit.
// The window's size, fullscreen and vsync follow the player's settings.
class DesktopFrontEnd {
 public:
  // Recording or replaying, every frame steps this much game time, as a headless run does.
  static constexpr float kFixedFrameTime = 1.0f / 60.0f;

  // 0 after a normal quit; non-zero (with a message) when the window or the scene cannot start.
  // With a replay the devices are ignored (but quitting and fullscreen); with a recorder every
  // device event is written down.
  static int Run(const LaunchOptions& options, RunInput input = {});

  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

 private:
  DesktopFrontEnd(const LaunchOptions& options, RunInput input) : options_(options), input_(input) {}
  bool Open();
  int Loop();
  void PollEvents();
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleMouseButton(const SDL_MouseButtonEvent& button);
  void PollPadDirection();
  // A device event: into the runtime and the recording; dropped while a replay plays.
  void Feed(InputEvent event);
  bool ReplayOver() const;
  void RequestQuit();
  void HandleWindowEvent(const SDL_WindowEvent& window);
  void ToggleFullscreen();
  void SetFullscreen(bool fullscreen);
  void KeepWindowSize();
  // No sound from a window nobody can see (minimised or hidden).
  void MuteWhileOutOfSight();
  void SetWindowIcon();
  void ApplyVsync();
  void FollowDisplaySettings();
  int DisplayRefreshRate() const;
  void Render();

  const LaunchOptions& options_;
  RunInput input_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  SceneRenderer sceneRenderer_;
  GamepadSet gamepads_;
  platform::Subscription rumble_;
  bool audioInstalled_ = false;
  InputDeviceFollower deviceFollower_;
  FramePacer pacer_;
  bool vsyncWanted_ = false;
  bool fullscreenSetting_ = false;  // the settings' fullscreen as last applied
  bool vsyncOn_ = false;
  RunTally tally_;  // recording or replaying, the run ends with the headless summary line
};

}  // namespace app

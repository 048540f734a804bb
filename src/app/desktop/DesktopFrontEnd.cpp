/*
 * Plays the game in an SDL window. Run opens everything, then Loop repeats one order: take in
 * events or the replay, follow changed settings, advance the game by one frame, draw it, and wait
 * for the frame cap. Keyboard, mouse and pad events become InputEvents that pass through Feed, the
 * one place where live input is stamped, applied and recorded, or ignored during a replay. Window
 * size, fullscreen and vsync live in the player's preferences, which this code both obeys and
 * updates.
 */
#include "app/desktop/DesktopFrontEnd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/desktop/GameIcon.h"
#include "app/desktop/SdlAudioOutput.h"
#include "app/desktop/SdlInputMap.h"
#include "app/launch/Launcher.h"
#include "app/replay/InputFeed.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplayer.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "progress/PlayerPreferences.h"

namespace app {

namespace {

constexpr int kWindowIconSize = 64;

}  // namespace

// The front end lives on the stack, so its destructor also cleans up after an Open that failed
// half-way. The result is 0 for a normal end, 1 when opening or finishing a recording failed.
int DesktopFrontEnd::Run(const LaunchOptions& options, RunInput input) {
  DesktopFrontEnd frontEnd(options, input);
  if (!frontEnd.Open()) return 1;
  return frontEnd.Loop();
}

// The reverse of Open, each step tolerating one that was not reached. The rumble subscription goes
// before the pads it drives, the painter before the renderer it draws with, the renderer before
// its window, and SDL itself last.
DesktopFrontEnd::~DesktopFrontEnd() {
  if (audioInstalled_) platform::Audio::SetOutput(nullptr);  // closes the device while SDL is up
  rumble_.Reset();
  gamepads_.CloseAll();
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool DesktopFrontEnd::Open() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr,
                 "rumblerow: cannot open a window (%s).\n"
                 "Without a display, run 'rumblerow --headless' (add --screenshot FILE for a picture).\n",
                 SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  // With no display SDL falls back to drivers that draw nowhere; a player would get an invisible
  // game. Only someone who asks for them by name (tests, scripts) gets them.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr,
                 "rumblerow: there is no display to open a window on.\n"
                 "Without a display, run 'rumblerow --headless' (add --screenshot FILE for a picture).\n");
    return false;
  }
  // The window comes back as the player left it, unless the command line says otherwise.
  auto& settings = game::PlayerPreferences::Current();
  // A size on the command line replaces both saved sides together.
  const int width = options_.windowGiven ? options_.windowWidth : settings.windowWidth;
  const int height = options_.windowGiven ? options_.windowHeight : settings.windowHeight;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen || settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  fullscreenSetting_ = settings.fullscreen;
  window_ = SDL_CreateWindow(platform::Application::productName().c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, std::max(320, width), std::max(180, height), flags);
  if (!window_) {
    std::fprintf(stderr,
                 "rumblerow: cannot open a window (%s).\n"
                 "Without a display, run 'rumblerow --headless' (add --screenshot FILE for a picture).\n",
                 SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  SetWindowIcon();
  // Smooth scaling of the canvas to the window; the canvas itself is drawn at 1280×720.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Asks for hardware drawing first; software is the fallback, and only when both fail does Open
  // give up.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer_) {
    platform::Log::Warning(std::string("window: no hardware renderer (") + SDL_GetError() + "), drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
  }
  if (!renderer_) {
    std::fprintf(stderr, "rumblerow: cannot draw in the window (%s). Try 'rumblerow --headless'.\n", SDL_GetError());
    return false;
  }
  // SDL fits the fixed canvas into a window of another shape by scaling and adding bars: in
  // 1600×1200 the 1280×720 canvas is drawn at 1600×900 with 150 pixels free above and below.
  SDL_RenderSetLogicalSize(renderer_, SceneRenderer::kCanvasWidth, SceneRenderer::kCanvasHeight);
  painter_ = std::make_unique<SdlPainter>(renderer_, SceneRenderer::kCanvasWidth, SceneRenderer::kCanvasHeight);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) platform::Log::Info(std::string("window: renderer ") + info.name);
  // The flag given at creation is only a request; this finds out whether vsync is really on, which
  // the frame cap in Loop depends on.
  ApplyVsync();

  // Sound is optional: without a device the game runs on, and audioInstalled_ stays false so the
  // destructor leaves the output alone. The name is logged first because the move gives the object
  // away.
  if (auto audio = SdlAudioOutput::Open()) {
    platform::Log::Info("audio: " + audio->name());
    platform::Audio::SetOutput(std::move(audio));
    audioInstalled_ = true;
  }
  // Opens the pads already connected; later arrivals and removals come as events in PollEvents.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) gamepads_.Open(i);
  }
  // The callback captures this object, so rumble_ has to be reset before the object goes.
  rumble_ = platform::Haptics::OnPulse.Subscribe([this](platform::HapticPulse pulse) { gamepads_.Rumble(pulse); });

  // A scene that is already active is kept; otherwise the one named in the options is loaded, or
  // the launcher's default.
  if (!platform::SceneManager::ActiveScene()) {
    const std::string scene = options_.scene.empty() ? Launcher::DefaultScene(options_) : options_.scene;
    if (!platform::SceneManager::LoadSceneNow(scene)) {
      std::fprintf(stderr, "rumblerow: cannot start the scene '%s' (see the message above)\n", scene.c_str());
      return false;
    }
  }
  return true;
}

int DesktopFrontEnd::Loop() {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto clock = [ticksPerSecond] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
  Uint64 previous = SDL_GetPerformanceCounter();
  const Uint64 start = previous;
  tally_.Start();
  while (!platform::Application::quitRequested()) {
    PollEvents();
    // Comes after polling and before the frame, the same point at which Feed stamps live input
    // with the frame count, so a replayed event reaches the frame it was recorded for.
    if (input_.replay) input_.replay->FeedDue(platform::Time::frameCount());
    // Asked again because an event just polled may have closed the window; no further frame is run
    // then.
    if (platform::Application::quitRequested() || ReplayOver()) break;
    deviceFollower_.Update();
    tally_.NoteFrame();
    FollowDisplaySettings();
    const Uint64 now = SDL_GetPerformanceCounter();
    // Measured from one pass to the next, so it includes drawing and the wait of the previous
    // frame.
    const float dt = static_cast<float>(static_cast<double>(now - previous) / ticksPerSecond);
    previous = now;
    // Recordings and replays that ask for a fixed step ignore the measured time, so the speed of
    // the machine does not change how far the game advances per frame.
    platform::Runtime::Frame(input_.fixedFrameTime() ? kFixedFrameTime : dt);
    Render();

    // Worked out anew each frame, since the vsync setting, the display under the window and the
    // game's own target can all change while it runs.
    pacer_.SetRate(FramePacer::CapRate(vsyncOn_, DisplayRefreshRate(), platform::Application::targetFrameRate()));
    const double end = clock();
    const double wait = pacer_.WaitAfterFrame(end);
    // Sleep most of the wait, then spin the last millisecond: SDL_Delay may oversleep.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
    // A wait of 10.5 ms sleeps 9 (9.5 cut to whole milliseconds) and spins the remaining 1.5; a
    // wait of 2 ms or less is spun entirely. After an oversleep the condition is already false and
    // the loop ends at once.
    while (clock() < end + wait) {
    }
  }
  platform::Runtime::Quit();        // the game may have asked to quit itself; tell it the app is ending
  game::PlayerPreferences::Save();  // the window's size and fullscreen
  if (input_.fixedFrameTime()) {
    // The same line a headless run of the recording prints, to compare them.
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
    std::printf("%s\n", tally_.Summary(options_, platform::Time::frameCount(), wall).c_str());
    std::fflush(stdout);
  }
  // The recording is finished only after the game has been told to quit. A failure to finish it
  // makes the whole run return 1.
  if (input_.recorder) {
    std::string error;
    if (!input_.recorder->Finish(error)) {
      std::fprintf(stderr, "rumblerow: %s: %s\n", options_.recordFile.c_str(), error.c_str());
      return 1;
    }
    const long frames = platform::Time::frameCount();
    std::fprintf(stderr,
                 "recorded %ld frames to %s; the same run headless: rumblerow --headless --replay %s --seconds %.4f\n",
                 frames, options_.recordFile.c_str(), options_.recordFile.c_str(),
                 static_cast<double>(frames) * kFixedFrameTime);
  }
  return 0;
}

// Returns 0 when the display cannot be asked, which is also SDL's own value for an unspecified
// rate, so the caller has a single unknown case.
int DesktopFrontEnd::DisplayRefreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void DesktopFrontEnd::SetWindowIcon() {
  std::string error;
  SDL_Surface* icon = GameIcon::Draw(kWindowIconSize, error);
  if (!icon) {
    platform::Log::Warning("window: no icon: " + error);
    return;
  }
  // SDL keeps its own copy of the picture, so the surface is freed straight after.
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void DesktopFrontEnd::ApplyVsync() {
  const bool wanted = game::PlayerPreferences::Current().vsync;
  if (SDL_RenderSetVSync(renderer_, wanted ? 1 : 0) != 0 && wanted) {
    platform::Log::Warning(std::string("window: no vsync (") + SDL_GetError() + "), frames are capped instead");
  }
  SDL_RendererInfo info{};
  // Read back from the renderer instead of taken from the call's result, as a driver may keep its
  // own mode.
  vsyncOn_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // Remembers the wish, not the outcome. FollowDisplaySettings compares against it, so a driver
  // that refuses vsync is asked once per change and not on every frame.
  vsyncWanted_ = wanted;
  platform::Log::Info(vsyncOn_ ? "window: vsync on" : "window: vsync off, frames capped");
}

// The options screen changes the settings; the window follows them here.
void DesktopFrontEnd::FollowDisplaySettings() {
  const auto& settings = game::PlayerPreferences::Current();
  if (settings.vsync != vsyncWanted_) ApplyVsync();
  // Only a change of the setting switches: --fullscreen may hold the window fullscreen meanwhile.
  if (settings.fullscreen != fullscreenSetting_) SetFullscreen(settings.fullscreen);
}

// Keeps the size in the preferences in memory; Loop saves them at the end. Fullscreen, maximised
// and minimised sizes are passed over, so the next start gets the last ordinary window size.
void DesktopFrontEnd::KeepWindowSize() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  auto& settings = game::PlayerPreferences::Current();
  settings.windowWidth =
      std::clamp(width, game::PlayerPreferences::MinWindowSide, game::PlayerPreferences::MaxWindowSide);
  settings.windowHeight =
      std::clamp(height, game::PlayerPreferences::MinWindowSide, game::PlayerPreferences::MaxWindowSide);
}

// A replay with --seconds closes once that much game time has run; without, it stays open.
bool DesktopFrontEnd::ReplayOver() const {
  if (!input_.replay || !options_.secondsGiven) return false;
  // Tested before the frame runs: with 600 frames to run, the loop ends as soon as the count reads
  // 600.
  return platform::Time::frameCount() >= options_.FramesToRun();
}

// Callers fill in everything but the frame number. During a replay live input is dropped here, so
// stray keys or mouse moves cannot disturb the recorded run.
void DesktopFrontEnd::Feed(InputEvent event) {
  if (input_.replay) return;
  event.frame = platform::Time::frameCount();
  InputFeed::Apply(event);
  if (input_.recorder) input_.recorder->Record(event);
}

void DesktopFrontEnd::RequestQuit() {
  platform::Application::Quit();
  platform::Runtime::Quit();
}

void DesktopFrontEnd::ToggleFullscreen() {
  auto& settings = game::PlayerPreferences::Current();
  // Looks at the window, not at the setting: started with --fullscreen while the setting says
  // windowed, the first toggle leaves fullscreen.
  settings.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  SetFullscreen(settings.fullscreen);
  // Saved after the switch, because SetFullscreen puts the setting back when the switch fails.
  game::PlayerPreferences::Save();
}

void DesktopFrontEnd::SetFullscreen(bool fullscreen) {
  // Noted before switching, so FollowDisplaySettings does not see this change as a new one.
  fullscreenSetting_ = fullscreen;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    platform::Log::Warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    // Both values turn back together. If they differed, FollowDisplaySettings would try the
    // failing switch again on every frame.
    fullscreenSetting_ = game::PlayerPreferences::Current().fullscreen = !fullscreen;  // the window stays as it is
    return;
  }
  platform::Log::Info(fullscreen ? "window: fullscreen on" : "window: fullscreen off");
}

void DesktopFrontEnd::HandleKey(const SDL_KeyboardEvent& key) {
  // Auto-repeat is dropped, so a key held down reaches the game as one press and one release.
  if (key.repeat) return;
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Keycode code = key.keysym.sym;
  const bool altEnter = (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
  if (code == SDLK_F11 || altEnter) {
    if (down) ToggleFullscreen();
    // F11's release ends here too, though only its press toggles.
    return;  // the toggle is the window's, not the game's
  }
  InputEvent event;
  event.key = SdlInputMap::FromKeycode(code);
  event.down = down;
  // Keys without a counterpart in the game's key codes are ignored.
  if (event.key != platform::KeyCode::None) Feed(event);
}

void DesktopFrontEnd::HandleMouseButton(const SDL_MouseButtonEvent& button) {
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  // With a logical size set, SDL already reports mouse positions in canvas pixels.
  InputEvent event;
  event.position = platform::Vector2(static_cast<float>(button.x), static_cast<float>(button.y));
  event.down = down;
  switch (button.button) {
    // Only the left button acts as the pointer, with separate events for press and release.
    case SDL_BUTTON_LEFT: event.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp; break;
    // The other buttons are plain keys to the game.
    case SDL_BUTTON_RIGHT: event.key = platform::KeyCode::Mouse1; break;
    case SDL_BUTTON_MIDDLE: event.key = platform::KeyCode::Mouse2; break;
    default: return;
  }
  Feed(event);
}

void DesktopFrontEnd::HandleWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: RequestQuit(); break;
    // Alt-tab or minimise mid-fight: the fight waits on the pause screen.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      // Minimising can bring a lost focus as well, so this may be raised twice in a row.
      platform::Application::onFocusLost.Raise();
      MuteWhileOutOfSight();
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: MuteWhileOutOfSight(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: KeepWindowSize(); break;
    default: break;
  }
}

// Losing the focus alone does not mute: a window still in view behind another keeps its sound. The
// comparison with the mixer's state makes repeated events do nothing, so each change is logged
// once.
void DesktopFrontEnd::MuteWhileOutOfSight() {
  // The flags, not the event: some window managers report only the lost focus of an iconified window.
  const bool outOfSight = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  platform::AudioMixer& mixer = platform::Audio::mixer();
  if (outOfSight == mixer.muted()) return;
  mixer.SetMuted(outOfSight);
  platform::Log::Info(outOfSight ? "audio: silent while the window is minimised or hidden" : "audio: sound back");
}

// Empties SDL's queue each frame, then reads the pads' direction once, so many small stick
// movements become at most one change per axis and frame.
void DesktopFrontEnd::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: RequestQuit(); break;
      case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: HandleKey(event.key); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button); break;
      case SDL_MOUSEMOTION: {
        InputEvent move;
        move.kind = InputEvent::Kind::PointerMove;
        move.position = platform::Vector2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        Feed(move);
        break;
      }
      // The renderer lost its textures (a device reset): the kept pictures are redrawn.
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: painter_->DropCaches(); break;
      // The number means different things in these two events: a device index when a pad is added,
      // an instance id when it is removed.
      case SDL_CONTROLLERDEVICEADDED: gamepads_.Open(event.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: gamepads_.Close(event.cdevice.which); break;
      case SDL_CONTROLLERAXISMOTION: gamepads_.OnAxis(event.caxis.which, event.caxis.axis, event.caxis.value); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // The pads' own state is updated for every button, including those that have no key code
        // and count only toward the direction.
        gamepads_.OnButton(event.cbutton.which, event.cbutton.button, down);
        InputEvent press;
        press.kind = InputEvent::Kind::PadButton;
        press.key = SdlInputMap::FromControllerButton(event.cbutton.button);
        press.down = down;
        if (press.key != platform::KeyCode::None) {
          Feed(press);
        } else if (down) {
          InputDeviceTracker::Note(InputDevice::Gamepad);  // a d-pad press: it steers below
        }
        break;
      }
      default: break;
    }
  }
  PollPadDirection();
}

// The pads' one direction, fed as an axis event whenever it changes.
void DesktopFrontEnd::PollPadDirection() {
  const platform::Vector2 direction = gamepads_.Direction();
  const std::pair<const char*, float> axes[] = {{platform::axes::kHorizontal, direction.x},
                                                {platform::axes::kVertical, direction.y}};
  for (const auto& [axis, value] : axes) {
    // Compared with the axis value the game has now, so a resting stick feeds nothing and fills no
    // recording. A released stick differs once more, and that feeds the return to zero.
    if (platform::Input::GetAxis(axis) == value) continue;
    InputEvent tilt;
    tilt.kind = InputEvent::Kind::PadAxis;
    tilt.axis = axis;
    tilt.value = value;
    Feed(tilt);
  }
}

void DesktopFrontEnd::Render() {
  sceneRenderer_.Draw(*painter_, platform::SceneManager::ActiveScene());
  // With vsync on, this call may block until the display refreshes; that time counts in the next
  // frame's dt.
  SDL_RenderPresent(renderer_);
  painter_->EndFrame();
}

}  // namespace app

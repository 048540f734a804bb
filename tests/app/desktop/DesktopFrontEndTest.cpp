#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "TestRuntime.h"
#include "app/desktop/DesktopFrontEnd.h"
#include "app/input/InputDeviceTracker.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplayer.h"
#include "platform/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "progress/PlayerPreferences.h"

namespace {

using platform::KeyCode;

// Plays the part of the player: each frame it may push SDL events (as a keyboard or mouse
// would) and it records what the game's Input saw. It ends the run when its script is done or,
// as a safety net, after 120 frames.
class ScriptedPlayer : public platform::Component {
 public:
  std::vector<std::function<void(int frame)>> script;
  std::vector<std::string> seen;
  bool quitSeen = false;
  int frame = 0;
  platform::Vector2 lastAxes{0.0f};

  void Update() override {
    if (platform::Input::GetKeyDown(KeyCode::Z)) seen.push_back("Z down");
    if (platform::Input::GetKeyUp(KeyCode::Z)) seen.push_back("Z up");
    if (platform::Input::GetKeyDown(KeyCode::LeftArrow)) seen.push_back("Left down");
    if (platform::Input::GetKeyDown(KeyCode::JoystickButton0)) seen.push_back("A down");
    if (platform::Input::GetKeyDown(KeyCode::JoystickButton1)) seen.push_back("B down");
    if (platform::Input::GetKeyDown(KeyCode::JoystickButton7)) seen.push_back("Start down");
    const platform::Vector2 axes(platform::Input::GetAxis(platform::axes::kHorizontal),
                                 platform::Input::GetAxis(platform::axes::kVertical));
    if (axes != lastAxes) {
      seen.push_back("axes " + std::to_string(static_cast<int>(axes.x)) + "," +
                     std::to_string(static_cast<int>(axes.y)));
      lastAxes = axes;
    }
    if (platform::Input::GetPointerDown()) {
      const auto p = platform::Input::pointerPosition();
      seen.push_back("pointer " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    if (frame < static_cast<int>(script.size())) script[frame](frame);
    if (++frame > 120) platform::Application::Quit();
  }
  void OnApplicationQuit() override { quitSeen = true; }
};

// The front end's window: the most recently made one (each run makes a new one).
Uint32 NewestWindowId() {
  Uint32 newest = 0;
  for (Uint32 id = 1; id < 256; ++id) {
    if (SDL_GetWindowFromID(id)) newest = id;
  }
  return newest;
}

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.windowID = NewestWindowId();
  SDL_PushEvent(&e);
}

// The left button goes down at (x, y) of the window.
void PushLeftClick(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = x;
  e.button.y = y;
  e.button.windowID = NewestWindowId();
  SDL_PushEvent(&e);
}

class DesktopFrontEndTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // No real window or sound in tests, whatever display the machine has.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy window never has focus, and SDL ignores pads for unfocused windows by default.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    player = &scene().CreateGameObject("Player").AddComponent<ScriptedPlayer>();
    options.windowWidth = 1920;  // a window 1.5 times the canvas
    options.windowHeight = 1080;
    options.windowGiven = true;  // as --window 1920x1080 says; otherwise the kept size wins
    app::InputDeviceTracker::Reset();
  }
  ScriptedPlayer* player = nullptr;
  app::LaunchOptions options;
  bool heldAfterUnplug = true;
};

TEST_F(DesktopFrontEndTest, KeysAndClicksReachTheGameAndClosingTheWindowQuits) {
  player->script = {
      [](int) { PushKey(SDLK_z, true); },
      [](int) {
        PushKey(SDLK_z, false);
        PushKey(SDLK_LEFT, true);
      },
      // A click in the middle of the 1920×1080 window is the middle of the 1280×720 canvas.
      [](int) { PushLeftClick(960, 540); },
      [](int) {},
      [](int) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
      },
  };
  EXPECT_EQ(app::DesktopFrontEnd::Run(options), 0);
  EXPECT_TRUE(platform::Application::quitRequested());
  EXPECT_TRUE(player->quitSeen);
  EXPECT_LT(player->frame, 10) << "the window close ended the loop, not the safety net";
  const std::vector<std::string> expected{"Z down", "Z up", "Left down", "pointer 640,360"};
  EXPECT_EQ(player->seen, expected);
  EXPECT_EQ(app::InputDeviceTracker::lastDevice(), app::InputDevice::Pointer);
}

TEST_F(DesktopFrontEndTest, PadsCanBePluggedInMidGameAndSteerTheAxes) {
  static int device = -1;
  static SDL_Joystick* joystick = nullptr;
  player->script = {
      [](int) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        joystick = SDL_JoystickOpen(device);
      },
      [](int) {},
      [](int) {
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
      },
      [](int) {},
      [](int) {
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
      },
      [](int) {},
      [](int) {
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);  // held while pulled out: SDL lets go
      },
      [](int) {},
      [](int) {
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(device);
      },
      [](int) {},
      [this](int) {
        heldAfterUnplug = platform::Input::GetKey(KeyCode::JoystickButton1);
        platform::Application::Quit();
      },
  };
  ASSERT_EQ(app::DesktopFrontEnd::Run(options), 0);
  const std::vector<std::string> expected{"A down", "axes 1,0", "Start down", "axes 0,1", "B down", "axes 0,0"};
  EXPECT_EQ(player->seen, expected);
  EXPECT_FALSE(heldAfterUnplug);
  EXPECT_EQ(app::InputDeviceTracker::lastDevice(), app::InputDevice::Gamepad);
}

TEST_F(DesktopFrontEndTest, TheGameCanEndTheLoopItself) {
  player->script = {[](int) {}, [](int) { platform::Application::Quit(); }};
  EXPECT_EQ(app::DesktopFrontEnd::Run(options), 0);
  EXPECT_EQ(player->frame, 2);
  EXPECT_TRUE(player->quitSeen);
}

TEST_F(DesktopFrontEndTest, LosingTheFocusOrMinimisingTellsTheGameAndVsyncFollowsTheSettings) {
  int told = 0;
  auto listening = platform::Application::onFocusLost.Subscribe([&told] { ++told; });
  const auto windowEvent = [](Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.windowID = NewestWindowId();
    SDL_PushEvent(&e);
  };
  player->script = {
      [&](int) { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); },
      [&](int) { windowEvent(SDL_WINDOWEVENT_MINIMIZED); },
      [&](int) { windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); },
      // The settings screen switches vsync off; the window follows at its next frame.
      [](int) { game::PlayerPreferences::Current().vsync = false; },
      [](int) {},
      [](int) { platform::Application::Quit(); },
  };
  EXPECT_EQ(app::DesktopFrontEnd::Run(options), 0);
  EXPECT_EQ(told, 2) << "focus lost and minimised; regaining the focus resumes nothing by itself";
  EXPECT_TRUE(log.Contains("window: vsync off, frames capped"));
  game::PlayerPreferences::ResetStatics();
}

TEST_F(DesktopFrontEndTest, FullscreenFromTheCommandLineHoldsUntilTheSettingChanges) {
  options.fullscreen = true;
  std::vector<bool> fullscreen;
  const auto look = [&fullscreen](int) {
    SDL_Window* window = SDL_GetWindowFromID(NewestWindowId());
    fullscreen.push_back(window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
  };
  player->script = {look,
                    look,
                    [](int) { game::PlayerPreferences::Current().fullscreen = true; },
                    look,
                    [](int) { game::PlayerPreferences::Current().fullscreen = false; },
                    look,
                    [](int) { platform::Application::Quit(); }};
  EXPECT_EQ(app::DesktopFrontEnd::Run(options), 0);
  EXPECT_EQ(fullscreen, (std::vector<bool>{true, true, true, false}));
  game::PlayerPreferences::ResetStatics();
}

TEST_F(DesktopFrontEndTest, WithoutADisplayItPointsToHeadless) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "this machine has a display";
  unsetenv("SDL_VIDEODRIVER");  // let SDL pick, as it would for a player
  testing::internal::CaptureStderr();
  const int rc = app::DesktopFrontEnd::Run(options);
  const std::string err = testing::internal::GetCapturedStderr();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_NE(rc, 0);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_EQ(player->frame, 0);
}

TEST_F(DesktopFrontEndTest, AMissingSceneIsReportedNotRun) {
  platform::Runtime::Reset();  // nothing loaded: the front end loads the scene itself
  options.scene = "NoSuchScene";
  testing::internal::CaptureStderr();
  EXPECT_NE(app::DesktopFrontEnd::Run(options), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot start the scene 'NoSuchScene'"), std::string::npos);
}

}  // namespace

namespace {

// What a person does in the window is written down at its frames, and the same file played back
// in the window makes the game see the same input at the same frames.
TEST_F(DesktopFrontEndTest, ARecordingInTheWindowReplaysTheSameInputAtTheSameFrames) {
  const std::string file = testing::TempDir() + "window-recording.txt";
  player->script = {
      [](int) {},
      [](int) { PushKey(SDLK_z, true); },
      [](int) {},
      [](int) { PushKey(SDLK_z, false); },
      [](int) { PushKey(SDLK_LEFT, true); },
      [](int) { PushLeftClick(960, 540); },
  };
  {
    app::InputRecorder recorder;
    app::InputScript header;
    header.seed = 3;
    std::string error;
    ASSERT_TRUE(recorder.Open(file, header, error)) << error;
    ASSERT_EQ(app::DesktopFrontEnd::Run(options, {nullptr, &recorder}), 0);
  }
  const std::vector<std::string> recordedSeen = player->seen;
  ASSERT_EQ(recordedSeen, (std::vector<std::string>{"Z down", "Z up", "Left down", "pointer 640,360"}));

  app::InputScript script;
  std::string error;
  ASSERT_TRUE(app::InputScript::Load(file, script, error)) << error;
  EXPECT_EQ(script.seed, 3u);
  std::vector<std::string> lines;
  for (const auto& e : script.events) lines.push_back(app::InputScript::FormatEvent(e));
  // Frame n's events came in before frame n+1 ran; the mouse lands on the canvas scaled back.
  EXPECT_EQ(lines, (std::vector<std::string>{"2 down Z", "4 up Z", "5 down Left", "6 pointer down 640 360"}));

  // The replay, in a fresh run: the player's devices are ignored, the file plays.
  platform::Runtime::Reset();
  platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Test"));
  auto* again = &scene().CreateGameObject("Player").AddComponent<ScriptedPlayer>();
  again->script = {[](int) { PushKey(SDLK_x, true); }};  // a stray key the replay must not take
  app::InputReplayer replay(script);
  ASSERT_EQ(app::DesktopFrontEnd::Run(options, {&replay, nullptr}), 0);
  EXPECT_EQ(again->seen, recordedSeen);
  EXPECT_FALSE(platform::Input::GetKey(KeyCode::X));
}

}  // namespace

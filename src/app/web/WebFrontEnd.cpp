/*
 * Brings the game up in a browser page, runs its frames and turns the page's events into game
 * input. Start must come first, because it creates the painter, status and settings objects that
 * Frame uses without checking. Each Frame steps the runtime, draws the active scene, records the
 * time spent and now and then copies the settings to the browser's storage. Between frames the
 * On... handlers write keys, pointers and axes into platform::Input and tell InputDeviceTracker
 * which device was used. OnHidden also clears the previous frame time, which Frame reads to work
 * out its step.
 */
#include "app/web/WebFrontEnd.h"

#include <emscripten.h>

#include "app/registration/ComponentRegistration.h"
#include "app/web/BrowserKeyValueStore.h"
#include "app/web/CanvasPainter.h"
#include "app/web/WebAudioOutput.h"
#include "app/web/WebGlPainter.h"
#include "app/web/WebInputMap.h"
#include "combat/InputManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/storage/DataDirectory.h"
#include "progress/PlayerPreferences.h"

namespace app {
namespace {

constexpr const char* kMainMenuScene = "00_MainMenu";

}  // namespace

// In library_rumblerow.js.
extern "C" void rr_log(int level, const char* message);
extern "C" void rr_notice(const char* kind);
extern "C" void rr_haptic_pulse(float low, float high, int milliseconds);

// Built on the first call and shared by every later one, so the page's events and the frame loop
// reach the same state.
WebFrontEnd& WebFrontEnd::Instance() {
  static WebFrontEnd frontEnd;
  return frontEnd;
}

// The order matters: the store becomes the default before the settings mirror reads it, and the
// mirror puts the file back before PlayerPreferences opens it.
bool WebFrontEnd::Start(const std::string& language) {
  // To the browser's console at the matching level, so a warning is not shown as an error.
  platform::Log::SetSink(
      [](platform::Log::Level level, const std::string& message) { rr_log(static_cast<int>(level), message.c_str()); });
  // An empty locale leaves the system language as it was.
  if (!language.empty()) platform::Application::SetSystemLanguage(platform::Application::LanguageFromLocale(language));
  auto store = BrowserKeyValueStore::Open();
  // Asked before the store is moved away on the next line; Status reports the answer later.
  storageKept_ = store->persistent();
  platform::KeyValueStore::SetDefault(std::move(store));
  // The mirror is given the same path that PlayerPreferences opens below; with another path the
  // restored text would never be read.
  settings_ = std::make_unique<WebSettingsMirror>(game::PlayerPreferences::DefaultPath());
  settings_->Restore();
  game::PlayerPreferences::Open(game::PlayerPreferences::DefaultPath());
  settings_->KeepMovedAside();
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  ChoosePainter();
  RegisterGameTypes();
  platform::Audio::SetOutput(std::make_unique<WebAudioOutput>());
  status_ = std::make_unique<WebStatus>();
  // Before the main menu: its street select lists them.
  streets_ = std::make_unique<WebPlayerStreets>(platform::DataDirectory::Resolve() / "streets");
  streets_->Mount();
  rumble_ = platform::Haptics::OnPulse.Subscribe([](platform::HapticPulse pulse) {
    // Seconds become whole milliseconds with the fraction cut off: 0.25 s is sent as 250.
    rr_haptic_pulse(pulse.low, pulse.high, static_cast<int>(pulse.seconds * 1000.0f));
  });
  if (!platform::SceneManager::LoadSceneNow(kMainMenuScene)) {
    platform::Log::Error(std::string("cannot start the scene '") + kMainMenuScene + "'");
    // On false, main returns without starting the frame loop.
    return false;
  }
  return true;
}

void WebFrontEnd::ChoosePainter() {
  const int width = SceneRenderer::kCanvasWidth;
  const int height = SceneRenderer::kCanvasHeight;
  if (auto gl = WebGlPainter::Create(width, height)) {
    // The plain pointer is taken before ownership moves to painter_. Both then point at the same
    // object, so glyphPainter_ is valid only as long as painter_ keeps it.
    glyphPainter_ = gl.get();
    painter_ = std::move(gl);
    painterName_ = "webgl";
    return;
  }
  painter_ = std::make_unique<CanvasPainter>(width, height);
  painterName_ = "canvas";
  platform::Log::Info("drawing with Canvas 2D (WebGL was not asked for, or the browser has none)");
}

void WebFrontEnd::OnStreetFiles(const std::string& picked) {
  // Files that arrive before Start has created streets_ are dropped.
  if (streets_) streets_->Take(picked);
}

// The Canvas 2D painter draws text anew every frame; the WebGL one keeps glyphs drawn before the
// face that has them arrived.
void WebFrontEnd::OnFontsChanged() {
  if (glyphPainter_) glyphPainter_->ForgetGlyphs();
}

bool WebFrontEnd::Frame(double nowMs) {
  // With no previous frame (the first one, or the first after the tab was hidden or shown) the
  // step is 1/60 s. Otherwise it is the real gap: 1000 ms then 1020 ms gives 0.02 s.
  const double dt = previousMs_ > 0.0 ? (nowMs - previousMs_) / 1000.0 : 1.0 / 60.0;
  previousMs_ = nowMs;
  const double workStart = emscripten_get_now();
  deviceFollower_.Update();
  platform::Runtime::Frame(static_cast<float>(dt));
  const double drawStart = emscripten_get_now();
  sceneRenderer_.Draw(*painter_, platform::SceneManager::ActiveScene());
  painter_->EndFrame();
  const double end = emscripten_get_now();
  // The first figure includes the second: work from 100 ms, drawing from 104 ms and an end at 107
  // ms are noted as 7 and 3.
  status_->NoteFrameWork(end - workStart, end - drawStart);
  settings_->KeepNowAndThen(nowMs / 1000.0);
  if (!platform::Application::quitRequested()) return true;
  // The runtime is shut down before the page is told, and the false below stops the animation
  // frame loop, so no frame runs on a stopped runtime.
  platform::Runtime::Quit();
  rr_notice("quit");
  return false;
}

void WebFrontEnd::OnKey(const std::string& code, bool down) {
  const platform::KeyCode key = WebInputMap::FromKeyCode(code);
  // A key without a game code changes no input and does not count as keyboard use.
  if (key == platform::KeyCode::None) return;
  platform::Input::SetKey(key, down);
  InputDeviceTracker::Note(InputDevice::Keyboard);
}

void WebFrontEnd::OnPointer(int id, float x, float y, int phase) {
  const platform::Vector2 at(x, y);
  const bool move = phase == static_cast<int>(PointerPhase::Move);
  const bool down = phase == static_cast<int>(PointerPhase::Down);
  // A move carries no pressed state, so it must not go through SetPointer, where down would be
  // false and release a held pointer. Any phase other than Down or Move counts as a release.
  if (move) {
    platform::Input::MovePointer(id, at);
  } else {
    platform::Input::SetPointer(id, at, down);
  }
  // The mouse also acts as the Mouse0 key; touches do not.
  if (id == platform::Input::kMousePointer && !move) platform::Input::SetKey(platform::KeyCode::Mouse0, down);
  InputDeviceTracker::Note(id == platform::Input::kMousePointer ? InputDevice::Pointer : InputDevice::Touch);
}

void WebFrontEnd::OnGamepad(float horizontal, float vertical) {
  platform::Input::SetAxis(platform::axes::kHorizontal, horizontal);
  platform::Input::SetAxis(platform::axes::kVertical, vertical);
  const bool steering = horizontal != 0.0f || vertical != 0.0f;
  // Noted only when the stick leaves rest, so repeated reports of a held stick do not claim the
  // device again after the player has turned to another one.
  if (steering && !padWasSteering_) InputDeviceTracker::Note(InputDevice::Gamepad);
  padWasSteering_ = steering;
}

void WebFrontEnd::OnGamepadButton(int button, bool down) {
  const platform::KeyCode key = WebInputMap::FromGamepadButton(button);
  if (key == platform::KeyCode::None) return;
  platform::Input::SetKey(key, down);
  if (down) InputDeviceTracker::Note(InputDevice::Gamepad);
}

void WebFrontEnd::OnHidden() {
  // Settings are kept first, since a hidden tab may be closed without another frame. The check
  // covers a tab hidden before Start created them.
  if (settings_) settings_->Keep();
  // A key or finger let go while the tab is hidden may never be reported, and would otherwise stay
  // held on return.
  platform::Input::ReleaseAll();
  padWasSteering_ = false;
  // A fight left running in a hidden tab would be lost by the time the player comes back: the
  // same focus loss a desktop window reports, which pauses the fight.
  platform::Application::onFocusLost.Raise();
  // The next frame then takes the 1/60 s step instead of the whole time the tab was away.
  previousMs_ = 0.0;
}

// Before Start has created the status, the page gets an empty JSON object.
std::string WebFrontEnd::Status() const { return status_ ? status_->ToJson(storageKept_, painterName_) : "{}"; }

}  // namespace app

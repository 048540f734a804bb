#pragma once
#include <memory>
#include <string>

#include "app/draw/Painter.h"
#include "app/draw/SceneRenderer.h"
#include "app/draw/TrianglePainter.h"
#include "app/input/InputDeviceFollower.h"
#include "app/web/WebPlayerStreets.h"
#include "app/web/WebSettingsMirror.h"
#include "app/web/WebStatus.h"
#include "platform/input/Haptics.h"

namespace app {

// The game in a browser page: the frame from requestAnimationFrame (the runtime's fixed step
// inside it unchanged), drawing on the page's canvas (SceneRenderer's size), and the page's
// keyboard, touch, mouse and gamepad events fed into platform::Input. The page itself
// (letterbox, full screen, touch and gamepad reading, sound start) lives in
// page/rumblerow-page.js; the numbers both sides use come from rumblerow-constants.js, which the
// build writes from these headers.
class WebFrontEnd {
 public:
  // What OnPointer's phase says, as the page sends it.
  enum class PointerPhase { Down = 0, Move = 1, Up = 2 };

  static WebFrontEnd& Instance();

  // Sets the game up and starts the main menu; false (with the reason logged) when it cannot.
  bool Start(const std::string& language);
  // False once the game asked to quit: the page has no window to close, so the loop ends and
  // the page says the tab can be closed.
  bool Frame(double nowMs);

  void OnKey(const std::string& code, bool down);
  void OnPointer(int id, float x, float y, int phase);
  void OnGamepad(float horizontal, float vertical);
  void OnGamepadButton(int button, bool down);
  // The tab was hidden: nothing stays held, and a fight pauses.
  void OnHidden();
  void OnShown() { previousMs_ = 0.0; }
  // The street files the player picked, as the page read them (WebPlayerStreets::Take).
  void OnStreetFiles(const std::string& picked);
  // A face of the bundled font loaded after glyphs were drawn without it.
  void OnFontsChanged();
  std::string Status() const;
  std::string TakeFrameLog() { return status_ ? status_->TakeFrameLog() : "[]"; }

 private:
  WebFrontEnd() = default;
  // WebGL where the browser has it, else the Canvas 2D painter.
  void ChoosePainter();

  std::unique_ptr<Painter> painter_;
  TrianglePainter* glyphPainter_ = nullptr;  // painter_, when it keeps glyphs (WebGL)
  const char* painterName_ = "";
  SceneRenderer sceneRenderer_;
  InputDeviceFollower deviceFollower_;
  std::unique_ptr<WebStatus> status_;
  std::unique_ptr<WebSettingsMirror> settings_;
  std::unique_ptr<WebPlayerStreets> streets_;
  platform::Subscription rumble_;
  double previousMs_ = 0.0;
  bool padWasSteering_ = false;
  bool storageKept_ = false;
};

}  // namespace app

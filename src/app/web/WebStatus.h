#pragma once
#include <string>

#include "platform/Event.h"

namespace app {

// What the page's window.rumblerow.status() returns, read off the live game: the scene, the
// fighter's position and state, hits landed since the page opened, the coins (the fighter's in
// a fight, else the saved ones), the last frame's work time, what draws the page, and whether
// (and why not) progress is kept. Read-only: tests read it instead of guessing from pixels.
class WebStatus {
 public:
  WebStatus();
  // The last frame's work: all of it, and the part spent drawing.
  void NoteFrameWork(double milliseconds, double drawingMilliseconds) {
    frameWorkMs_ = milliseconds;
    frameDrawMs_ = drawingMilliseconds;
  }
  // `painter` names what draws the page: "webgl" or "canvas".
  std::string ToJson(bool storageKept, const char* painter) const;
  // Where the first shown UI object of that name is, in canvas pixels ({x, y, width, height}),
  // or null: lets a test tap a control without knowing the layout.
  static std::string RectOf(const std::string& name);

 private:
  platform::Subscription comboWatch_;
  int hitsLanded_ = 0;
  int lastCombo_ = 0;
  double frameWorkMs_ = 0.0;
  double frameDrawMs_ = 0.0;
};

}  // namespace app

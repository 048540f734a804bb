#pragma once
#include <array>
#include <cstddef>
#include <deque>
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
  // The last frame's work: all of it, and the part spent drawing. Kept for TakeFrameLog too.
  void NoteFrameWork(double milliseconds, double drawingMilliseconds);
  // `painter` names what draws the page: "webgl" or "canvas".
  std::string ToJson(bool storageKept, const char* painter) const;
  // Where the first shown UI object of that name is, in canvas pixels ({x, y, width, height}),
  // or null: lets a test tap a control without knowing the layout.
  static std::string RectOf(const std::string& name);
  // Every control a finger can press now (shown, interactable, not covered), with its canvas
  // pixels: [{name, x, y, width, height}, ...].
  static std::string Targets();
  // The work of every frame since the last call ([[all, drawing], ...] in milliseconds, at most
  // the last kLoggedFrames), then starts again: a benchmark reads a run's frames in one call
  // instead of asking for the status each frame.
  std::string TakeFrameLog();
  static constexpr std::size_t kLoggedFrames = 8192;

 private:
  platform::Subscription comboWatch_;
  int hitsLanded_ = 0;
  int lastCombo_ = 0;
  double frameWorkMs_ = 0.0;
  double frameDrawMs_ = 0.0;
  std::deque<std::array<float, 2>> frameLog_;  // a long session drops its oldest frames cheaply
};

}  // namespace app

#pragma once

namespace app {

// When the next frame may start. With vsync the present already waits for the display, so the
// cap sits well above its refresh rate and only stops a vsync that does not block (some drivers
// claim it and return at once) from spinning the CPU; without vsync the cap is the frame rate.
// The game's fixed step does not depend on any of this.
class FramePacer {
 public:
  // Frames per second to cap at: twice the refresh (or 60 Hz when unknown) with vsync, else
  // the target frame rate.
  static double CapRate(bool vsync, int displayRefreshHz, int targetFrameRate);

  void SetRate(double framesPerSecond);
  // Seconds to wait after a frame that ended at |now| (seconds on any steady clock). A frame that
  // fell more than one period behind starts the schedule afresh instead of racing to catch up.
  double WaitAfterFrame(double now);

 private:
  double period_ = 1.0 / 60.0;
  double nextFrame_ = -1.0;
};

}  // namespace app

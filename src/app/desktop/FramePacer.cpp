/*
 * Turns a frame rate into a schedule of start times: SetRate fixes the period and each
 * WaitAfterFrame moves the next start along by it.
 */
#include "app/desktop/FramePacer.h"

#include <algorithm>

namespace app {
namespace {

constexpr int kFallbackRefreshHz = 60;
constexpr int kMaxRate = 1000;

}  // namespace

double FramePacer::CapRate(bool vsync, int displayRefreshHz, int targetFrameRate) {
  if (vsync) return 2.0 * (displayRefreshHz > 0 ? displayRefreshHz : kFallbackRefreshHz);
  return targetFrameRate > 0 ? std::min(targetFrameRate, kMaxRate) : kFallbackRefreshHz;
}

void FramePacer::SetRate(double framesPerSecond) {
  period_ = 1.0 / std::clamp(framesPerSecond, 1.0, static_cast<double>(kMaxRate));
}

double FramePacer::WaitAfterFrame(double now) {
  if (nextFrame_ < 0.0) nextFrame_ = now;
  nextFrame_ += period_;
  // With a 10 ms period and the next start at 110, a frame ending at 115 keeps the schedule, while
  // 125 restarts it there.
  if (now > nextFrame_ + period_) nextFrame_ = now;  // fell behind
  return std::max(0.0, nextFrame_ - now);
}

}  // namespace app

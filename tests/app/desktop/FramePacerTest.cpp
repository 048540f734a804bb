#include "app/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using app::FramePacer;

TEST(FramePacerTest, VsyncFollowsTheDisplayAndTheCapIsTheFallback) {
  struct Case {
    bool vsync;
    int refresh;
    int target;
    double rate;
  };
  // With vsync the cap sits above the display so a working vsync is never slowed; a 144 Hz
  // screen is no longer held at 60.
  for (const Case c : {Case{true, 144, 60, 288.0}, Case{true, 0, 60, 120.0}, Case{false, 144, 60, 60.0},
                       Case{false, 144, -1, 60.0}, Case{false, 60, 5000, 1000.0}}) {
    EXPECT_DOUBLE_EQ(FramePacer::CapRate(c.vsync, c.refresh, c.target), c.rate) << c.vsync << " " << c.refresh;
  }
}

TEST(FramePacerTest, WaitsOutEachPeriodAndStartsAfreshWhenFarBehind) {
  FramePacer pacer;
  pacer.SetRate(50.0);  // 20 ms
  EXPECT_NEAR(pacer.WaitAfterFrame(1.000), 0.020, 1e-9);
  EXPECT_NEAR(pacer.WaitAfterFrame(1.025), 0.015, 1e-9) << "a short frame waits the rest of its period";
  EXPECT_NEAR(pacer.WaitAfterFrame(1.065), 0.0, 1e-9) << "a little late: no wait";
  EXPECT_NEAR(pacer.WaitAfterFrame(2.000), 0.0, 1e-9) << "a stall: no race to catch up";
  EXPECT_NEAR(pacer.WaitAfterFrame(2.005), 0.015, 1e-9) << "the schedule starts again from the stall";
}

}  // namespace

/*
 * Checks GxFrameTimer pacing against a manual clock. Wait moves the clock on to the next frame
 * boundary and reports how many fixed logic steps fell due since the previous frame. Steps run at
 * 60 a second, so a lower target rate gets several steps per frame. Catch-up is capped, can be
 * reset, and can be switched off.
 */
#include <gtest/gtest.h>

#include "app/GxFrameClock.h"
#include "app/GxFrameTimer.h"

namespace {

// Runs frames that each take `frameUs` of work before the pacer is asked.
std::vector<int> StepsOfFrames(GxFrameTimer& timer, GxManualFrameClock& clock, int frames, int64_t frameUs)
{
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        // Before Wait the clock moves only by the frame's own work, so any further time the test
        // sees was added by Wait while pacing.
        clock.Advance(frameUs);
        timer.Wait();
        steps.push_back(timer.GetStepCount());
    }
    return steps;
}

}  // namespace

TEST(GxFrameTimer, SixtyFramesASecondRunOneStepEach)
{
    GxManualFrameClock clock(1000000, 1);
    GxFrameTimer timer(clock);
    const std::vector<int> steps = StepsOfFrames(timer, clock, 130, 1000);
    EXPECT_EQ(steps.front(), 1);
    for (int s : steps) {
        EXPECT_EQ(s, 1);
    }
    // The pacer waited: 130 frames took about 130/60 seconds of clock time.
    EXPECT_NEAR(static_cast<double>(clock.NowUs() - 1000000), 130 * 1000000.0 / 60, 40000.0);
    EXPECT_NEAR(timer.GetMeasuredFps(), 60.0, 1.0);
}

TEST(GxFrameTimer, TenFramesASecondCatchUpAboutSixSteps)
{
    GxManualFrameClock clock(1000000, 1);
    GxFrameTimer timer(clock);
    timer.SetTargetFps(10);
    const std::vector<int> steps = StepsOfFrames(timer, clock, 30, 1000);
    int total = 0;
    // The first ten frames are skipped while the pacer settles. After them each frame runs 60/10 =
    // 6 steps, give or take one.
    for (size_t i = 10; i < steps.size(); ++i) {
        EXPECT_GE(steps[i], 5);
        EXPECT_LE(steps[i], 7);
        total += steps[i];
    }
    EXPECT_NEAR(total / 20.0, 6.0, 0.3);
}

TEST(GxFrameTimer, StallIsCaughtUpWithAtMostFifteenStepsAndResetForgetsIt)
{
    GxManualFrameClock clock(1000000, 1);
    GxFrameTimer timer(clock);
    StepsOfFrames(timer, clock, 10, 1000);
    clock.Advance(2000000);  // a blocking load
    timer.Wait();
    // Two seconds would be 120 steps at 60 a second; catch-up stops at 15.
    EXPECT_EQ(timer.GetStepCount(), 15);

    clock.Advance(2000000);  // the window was dragged this long
    timer.Reset();
    timer.Wait();
    EXPECT_EQ(timer.GetStepCount(), 1);
    // Reset drops the dragged time, so the next frame runs a single step of about one sixtieth of
    // a second (16,666 microseconds plus a small allowance).
    EXPECT_LE(timer.GetDelta(), 1000000 / 60 + 10);
}

TEST(GxFrameTimer, CatchUpCanBeSwitchedOff)
{
    GxManualFrameClock clock(1000000, 1);
    GxFrameTimer timer(clock);
    timer.SetCatchUpEnabled(false);
    StepsOfFrames(timer, clock, 3, 1000);
    clock.Advance(500000);
    timer.Wait();
    // With catch-up off, a half-second gap worth 30 steps still yields a single step.
    EXPECT_EQ(timer.GetStepCount(), 1);
}

#include <gtest/gtest.h>

#include <cmath>

#include "platform/StepClock.h"

using platform::StepClock;

namespace {

constexpr double kStep = 1.0 / 45.0;

// Runs `frames` display frames `frameSeconds` apart from t = 0 and counts the steps.
struct FrameRun {
    long steps = 0;
    int most = 0;  // most steps in one frame
    double end = 0.0;
};
FrameRun runFrames(StepClock& clock, double frameSeconds, int frames, double speed = 1.0) {
    FrameRun run;
    clock.restart(0.0);
    for (int i = 1; i <= frames; ++i) {
        run.end = i * frameSeconds;
        const int n = clock.stepsDue(run.end, speed);
        EXPECT_GE(n, 0);
        run.steps += n;
        run.most = std::max(run.most, n);
    }
    return run;
}

}  // namespace

// Whatever the display's rate, the game's clock keeps real time to within a step and never runs
// more than the most steps a frame.
TEST(StepClockTest, KeepsRealTimeAtEveryDisplayRate) {
    struct Case {
        const char* name;
        double hz;
        int most;  // steps a frame at the most, at this rate
    } cases[] = {
        {"30 Hz", 30, 2}, {"45 Hz", 45, 1}, {"90 Hz", 90, 1}, {"60 Hz", 60, 1}, {"75 Hz", 75, 1}, {"144 Hz", 144, 1}, {"20 Hz", 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepClock clock(kStep, 4);
        const int frames = int(c.hz * 600);  // ten minutes
        const FrameRun run = runFrames(clock, 1.0 / c.hz, frames);
        const double expected = run.end / kStep;
        EXPECT_LE(std::fabs(run.steps - expected), 1.0) << run.steps << " steps in " << run.end << " s";
        EXPECT_LE(run.most, c.most);
    }
}

TEST(StepClockTest, ASlowDisplayRunsSeveralStepsAFrameAndAStallSkipsTime) {
    StepClock clock(kStep, 4);
    clock.restart(10.0);
    EXPECT_EQ(clock.stepsDue(10.0 + 3.5 * kStep, 1.0), 3);  // half a step left over
    EXPECT_EQ(clock.stepsDue(10.0 + 4.0 * kStep, 1.0), 1);  // ...and it counts
    // A two-second stall runs the most a frame allows, and the rest is forgiven.
    EXPECT_EQ(clock.stepsDue(12.0, 1.0), 4);
    EXPECT_EQ(clock.stepsDue(12.0 + 0.5 * kStep, 1.0), 0);
    EXPECT_EQ(clock.stepsDue(12.0 + 1.0 * kStep, 1.0), 1);
    // Exactly the most a frame is not a stall: nothing is forgiven.
    clock.restart(0.0);
    EXPECT_EQ(clock.stepsDue(4.5 * kStep, 1.0), 4);
    EXPECT_EQ(clock.stepsDue(5.0 * kStep, 1.0), 1);
}

TEST(StepClockTest, PlaybackSpeedScalesTheStepsAndZeroHoldsThem) {
    StepClock clock(kStep, 4);
    const FrameRun twice = runFrames(clock, 1.0 / 60, 60 * 60, 2.0);
    EXPECT_NEAR(double(twice.steps), 2 * 60 * 45, 1.0);
    EXPECT_EQ(twice.most, 2);

    const FrameRun held = runFrames(clock, 1.0 / 60, 600, 0.0);
    EXPECT_EQ(held.steps, 0);
    EXPECT_DOUBLE_EQ(clock.secondsToNextStep(held.end, 0.0), kStep);

    // Held time is not owed afterwards: the first frame after holding runs no burst.
    EXPECT_LE(clock.stepsDue(held.end + 1.0 / 60, 1.0), 1);
}

TEST(StepClockTest, SleepingTheTimeToTheNextStepMakesOneDue) {
    StepClock clock(kStep, 4);
    clock.restart(5.0);
    double now = 5.0;
    long steps = 0;
    for (int i = 0; i < 1000; ++i) {
        const double wait = clock.secondsToNextStep(now, 1.0);
        EXPECT_GT(wait, 0.0);
        EXPECT_LE(wait, kStep + 1e-12);
        now += wait + 1e-9;
        const int n = clock.stepsDue(now, 1.0);
        EXPECT_EQ(n, 1) << "after sleeping " << wait << " s";
        steps += n;
        EXPECT_GT(clock.secondsToNextStep(now, 1.0), 0.0);
    }
    EXPECT_EQ(steps, 1000);
    // Half a step in, half a step is left; at twice the speed a quarter.
    clock.restart(0.0);
    EXPECT_NEAR(clock.secondsToNextStep(0.5 * kStep, 1.0), 0.5 * kStep, 2e-3 * kStep);
    EXPECT_NEAR(clock.secondsToNextStep(0.5 * kStep, 2.0), 0.0, 2e-3 * kStep);
    EXPECT_NEAR(clock.secondsToNextStep(0.25 * kStep, 2.0), 0.25 * kStep, 2e-3 * kStep);
}

TEST(StepClockTest, AClockThatGoesBackOwesNothing) {
    StepClock clock(kStep, 4);
    clock.restart(100.0);
    EXPECT_EQ(clock.stepsDue(99.0, 1.0), 0);
    EXPECT_EQ(clock.stepsDue(99.0 + 0.9 * kStep, 1.0), 0);
    EXPECT_EQ(clock.stepsDue(99.0 + 1.0 * kStep + 1e-9, 1.0), 1);
}

#pragma once
// How many fixed steps of the game's clock are due, from the real time that has passed.
//
// The game always advances in whole steps of one interval (1/45 s), whatever the display's rate:
// real time accumulates, every whole interval of it is one step, and what is left over waits for
// the next frame. The playback speed scales the real time (0 holds it, 2 runs twice the steps). A
// frame may run at most `maxSteps` steps; a longer stall (a dragged window, a slow disk) drops the
// time it owes rather than catching up for ever.

namespace platform {

class StepClock {
public:
    StepClock(double interval, int maxSteps) : m_interval(interval), m_maxSteps(maxSteps) {}

    // Starts counting from `now` (seconds on any steady clock) with nothing owed.
    void restart(double now) {
        m_last = now;
        m_due = 0.0;
    }

    // The steps due at `now`; they count as run.
    int stepsDue(double now, double speed);

    // Seconds from `now` until the next step is due (0 when one is due already); with the clock held
    // (speed 0), one interval.
    double secondsToNextStep(double now, double speed) const;

    void setInterval(double interval) { m_interval = interval; }
    void setMaxSteps(int maxSteps) { m_maxSteps = maxSteps; }

private:
    static constexpr double kSlack = 1e-3;  // of a step
    double m_interval;
    int m_maxSteps;
    double m_last = 0.0;
    double m_due = 0.0;  // real time (scaled by the speed) not yet stepped
};

}  // namespace platform

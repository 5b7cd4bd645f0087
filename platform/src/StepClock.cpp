#include "platform/StepClock.h"

namespace platform {

int StepClock::stepsDue(double now, double speed) {
    if (now > m_last) m_due += (now - m_last) * speed;  // a clock that goes back owes nothing
    m_last = now;
    // A frame that ends a hair before a step boundary (rounding; a display at a multiple of the
    // step rate) counts the step, rather than running none now and two the next frame.
    int steps = int((m_due + m_interval * kSlack) / m_interval);
    if (steps > m_maxSteps) {
        steps = m_maxSteps;
        m_due = 0.0;
    } else {
        m_due -= steps * m_interval;
    }
    return steps;
}

double StepClock::secondsToNextStep(double now, double speed) const {
    if (speed <= 0.0) return m_interval;
    const double left = (m_interval * (1.0 - kSlack) - m_due) / speed - (now - m_last);
    return left > 0.0 ? left : 0.0;
}

}  // namespace platform

#pragma once
// Now and then a creep or a tower on the field speaks: every `left` to `right` seconds one of them,
// picked at random, gets a speech cloud (Outcry). Runs on a platform timer while the battle is on
// screen.

#include <string>

#include "platform/Ref.h"
#include "support/support.h"

class OutcryTimer : public platform::Ref, public mlSinglton<OutcryTimer> {
public:
    OutcryTimer() = default;
    ~OutcryTimer() override;

    // The bounds of the random time between two outcries, in seconds; left must not exceed right.
    void set(float left, float right);
    // Schedules the next outcry after a time drawn in [left, right).
    void start();
    void stop();
    bool isStarted() const;
    // The timer ran out: somebody may speak, then the next time is drawn.
    void tick(float dt);

    float getLeft() const { return m_left; }
    float getRight() const { return m_right; }
    // The time drawn by the last start().
    float getInterval() const { return m_interval; }

private:
    float m_left = 30.f;
    float m_right = 30.f;
    float m_interval = 0.f;
};

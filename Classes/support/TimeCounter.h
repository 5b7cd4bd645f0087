#pragma once
// A countdown with a period: set it, tick it by the frame time, and it reads true once the time
// has run out. Used by the wave generator and the towers.

class TimeCounter {
public:
    // period = `period`, then reset().
    void set(float period) {
        m_period = period;
        reset();
    }
    void reset() { m_remaining = m_period; }
    // No lower bound: an overrun shows as a negative remaining time.
    void tick(float dt) { m_remaining -= dt; }
    explicit operator bool() const { return m_remaining <= 0.f; }
    float value() const { return m_period; }
    float remaining() const { return m_remaining; }

private:
    float m_remaining = 0.f;
    float m_period = 0.f;
};

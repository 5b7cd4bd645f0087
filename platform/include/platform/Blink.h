#pragma once
// Blinks the target a number of times over the duration: each blink hides it for the first half of
// its slice and shows it for the second. When stopped (at the end or earlier) the target gets back
// the visibility it had at the start.

#include "platform/Action.h"

namespace platform {

class Blink : public ActionInterval {
public:
    // Null for a negative or non-finite duration or no blinks.
    static Blink* create(float duration, unsigned times);
    // A fresh, not yet started, autoreleased copy.
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    unsigned getTimes() const { return m_times; }

protected:
    Blink() = default;
    bool init(float duration, unsigned times);

    unsigned m_times = 1;
    bool m_originalVisible = true;
};

}  // namespace platform

#pragma once
// Moves a progress timer's percentage from its value at the start to a given one. A target that
// is not a progress timer is left alone.

#include "platform/Action.h"

namespace platform {

class ProgressTo : public ActionInterval {
public:
    // Null for a negative or non-finite duration.
    static ProgressTo* create(float duration, float percentage);
    // A fresh, not yet started, autoreleased copy.
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float getEndPercentage() const { return m_to; }

protected:
    ProgressTo() = default;
    bool init(float duration, float percentage);

    float m_to = 100.f;
    float m_from = 0.f;
};

}  // namespace platform

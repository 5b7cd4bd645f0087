#pragma once
// Moves a progress timer's percentage from one given value to another. A target that is not a
// progress timer is left alone.

#include "platform/Action.h"

namespace platform {

class ProgressFromTo : public ActionInterval {
public:
    // Null for a negative or non-finite duration.
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    // A fresh, not yet started, autoreleased copy.
    ProgressFromTo* clone() const override;
    void update(float t) override;

    float getStartPercentage() const { return m_from; }
    float getEndPercentage() const { return m_to; }

protected:
    ProgressFromTo() = default;
    bool init(float duration, float fromPercentage, float toPercentage);

    float m_from = 0.f;
    float m_to = 100.f;
};

}  // namespace platform

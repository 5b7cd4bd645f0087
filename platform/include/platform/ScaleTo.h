#pragma once
// Scales the target from its scale at the start to a given scale, uniform or per axis.

#include "platform/Action.h"

namespace platform {

class ScaleTo : public ActionInterval {
public:
    // Null for a negative or non-finite duration or scale.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    // A fresh, not yet started, autoreleased copy.
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool init(float duration, float scaleX, float scaleY);

    float m_endX = 1.f, m_endY = 1.f;
    float m_startX = 1.f, m_startY = 1.f;
};

}  // namespace platform

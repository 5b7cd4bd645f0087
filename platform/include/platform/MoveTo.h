#pragma once
// Moves the target in a straight line from where it stands at the start to a position.

#include "platform/Action.h"
#include "platform/Geometry.h"

namespace platform {

class MoveTo : public ActionInterval {
public:
    // Null for a negative or non-finite duration.
    static MoveTo* create(float duration, const Vec2& position);
    // A fresh, not yet started, autoreleased copy.
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    const Vec2& getEndPosition() const { return m_end; }

protected:
    MoveTo() = default;
    bool init(float duration, const Vec2& position);

    Vec2 m_end;
    Vec2 m_start;
};

}  // namespace platform

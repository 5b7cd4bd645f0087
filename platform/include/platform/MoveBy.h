#pragma once
// Moves the target by a distance over the duration, relative to where it stood at the start.
// Position changes made meanwhile by someone else (another move, the game) are kept: the moves add up.

#include "platform/Action.h"
#include "platform/Geometry.h"

namespace platform {

class MoveBy : public ActionInterval {
public:
    // Null for a negative or non-finite duration.
    static MoveBy* create(float duration, const Vec2& delta);
    // A fresh, not yet started, autoreleased copy.
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    const Vec2& getDelta() const { return m_delta; }

protected:
    MoveBy() = default;
    bool init(float duration, const Vec2& delta);

    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

}  // namespace platform

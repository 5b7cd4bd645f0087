#pragma once
// Runs an action again and again; it is never done (stop it, or remove the node). When a round ends
// within a step, the next one starts at once with the time left over.

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

class RepeatForever : public Action {
public:
    // Null for a null action.
    static RepeatForever* create(ActionInterval* action);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    RepeatForever() = default;

private:
    // A step far longer than the action (or a very short action) runs at most this many rounds;
    // the rest of the step is dropped.
    static constexpr int kMaxRoundsPerStep = 100;

    RefPtr<ActionInterval> m_inner;
};

}  // namespace platform

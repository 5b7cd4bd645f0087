#pragma once
// Runs an action a number of times back to back; its duration is that many times the action's. A
// step that crosses the end of a round finishes and stops it, then starts it again with the time
// left, so no time is lost at the joins and instant actions run once per round.

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

class Repeat : public ActionInterval {
public:
    // Null for a null action or zero times.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    unsigned getTimes() const { return m_times; }

protected:
    Repeat() = default;
    bool init(FiniteTimeAction* action, unsigned times);

private:
    // Starts the current round if needed and sets it to `rounds` (the time counted in rounds).
    void updateCurrent(float rounds);

    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_done = 0;            // rounds finished
    bool m_innerStarted = false;
    bool m_innerFinished = false;   // a zero-length last round has had its progress 1
};

}  // namespace platform

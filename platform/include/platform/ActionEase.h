#pragma once
// The base of the easings: wraps an interval action, lasts as long as it, and hands it an eased
// progress ease(t) instead of t. Progress 0 and 1 are handed on unchanged, so the inner action starts
// and lands exactly; in between some easings overshoot (below 0 or above 1), and the inner action
// then goes beyond its start or end.

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The eased progress for progress t.
    virtual float ease(float t) const = 0;

    ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    ActionEase() = default;
    // False for a null action.
    bool initWithAction(ActionInterval* action);

    RefPtr<ActionInterval> m_inner;
};

}  // namespace platform

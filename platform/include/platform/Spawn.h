#pragma once
// Runs actions together, all started at once; its duration is the longest of theirs. A shorter child
// is finished (progress 1) and stopped when its own time is up.

#include <initializer_list>
#include <vector>

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

class Spawn : public ActionInterval {
public:
    // Null for an empty list or one holding a null action.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // A fresh, not yet started, autoreleased copy with copies of the children.
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    size_t getActionCount() const { return m_children.size(); }
    FiniteTimeAction* getAction(size_t index) const { return m_children[index].action.get(); }

protected:
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    struct Child {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;   // had its progress 1 and was stopped
    };
    void updateChild(Child& child, float time);

    std::vector<Child> m_children;
    bool m_started = false;
};

}  // namespace platform

#pragma once
// Runs actions one after the other; its duration is the sum of theirs.
//
//     node->runAction(Sequence::create({MoveBy::create(0.2f, {10, 0}), CallFunc::create(done)}));
//
// Each child starts (takes the target's state) only when its turn comes. A step that crosses the end
// of a child finishes it (progress 1) and stops it before the next one starts, so instant children
// run exactly once and in order however long the step. When an easing takes the progress backwards,
// the sequence never returns to an earlier child: the running one gets a progress below 0.

#include <initializer_list>
#include <vector>

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

class Sequence : public ActionInterval {
public:
    // Null for an empty list or one holding a null action (so a failed create() shows up here).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // A fresh, not yet started, autoreleased copy with copies of the children.
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    size_t getActionCount() const { return m_children.size(); }
    FiniteTimeAction* getAction(size_t index) const { return m_children[index].action.get(); }

protected:
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    // Starts the current child if needed and sets it to the sequence time `time`.
    void updateCurrent(float time);
    // Makes child `index` the current one, not yet started.
    void setCurrent(size_t index);

    struct Child {
        RefPtr<FiniteTimeAction> action;
        float end;                   // end time within the sequence
    };
    std::vector<Child> m_children;
    size_t m_current = 0;            // the running child; earlier ones are finished and stopped
    // The running child and its span within the sequence, kept here so that a step reads them
    // without going to the list.
    FiniteTimeAction* m_currentAction = nullptr;
    float m_currentStart = 0.f;
    float m_currentEnd = 0.f;
    bool m_currentStarted = false;
    bool m_currentFinished = false;  // a zero-length current child has had its progress 1
};

}  // namespace platform

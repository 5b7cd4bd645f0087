#pragma once
// Runs the actions of every node, frame by frame, in the order the nodes first got an action and,
// per node, in the order the actions were started.

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target. An action added during an update pass first
    // steps on the next frame.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Marks the start of a frame's scheduler pass: actions added from now on until the end of the
    // next update wait for the following frame.
    void beginPass() { m_updating = true; }
    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    // Gives up the manager's reference on a removed action.
    void drop(Action* action);
    void prefetchAhead(size_t i) const;
    void purge();

    std::vector<std::unique_ptr<Element>> m_elements;   // in order of first action
    std::unordered_map<const Node*, Element*> m_index;
    bool m_updating = false;
    bool m_needsPurge = false;   // removed actions or fresh marks wait for purge()
    Action* m_currentAction = nullptr;
    bool m_currentActionRemoved = false;
};

}  // namespace platform

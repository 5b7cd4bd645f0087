/*
 * Keeps one live element per target node, holding that node's actions, and steps them in update.
 * m_elements owns the elements in walking order, and m_index finds the live one by node. A step
 * may add or remove actions, so removal only empties slots or marks elements dead, which keeps the
 * walk's indexes valid. purge does the real erasing once the walk is over.
 */
#include "platform/ActionManager.h"

#include <algorithm>

#include "platform/Action.h"
#include "platform/Node.h"

namespace platform {

struct ActionManager::Element {
    Node* target;
    bool paused;
    // Set when the element leaves m_index. The same node can then get a new element while this one
    // waits for purge.
    bool dead = false;
    // Actions with their "started during this pass" mark; a null entry was removed.
    std::vector<std::pair<Action*, bool>> actions;
};

ActionManager::ActionManager() = default;

// The lists hold plain pointers, so the references taken in addAction must be dropped before the
// elements go.
ActionManager::~ActionManager() { removeAllActions(); purge(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

// The paused argument counts only when the target has no element yet; an existing element keeps
// its own state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        auto owned = std::make_unique<Element>();
        owned->target = target;
        owned->paused = paused;
        e = owned.get();
        m_index[target] = e;
        m_elements.push_back(std::move(owned));
    }
    action->retain();
    // During a pass the mark is true, so update skips the action even if its list is still being
    // walked.
    e->actions.emplace_back(action, m_updating);
    if (m_updating) m_needsPurge = true;   // its "wait for the next frame" mark must be cleared
    action->startWithTarget(target);
}

void ActionManager::drop(Action* action) {
    // The running action may remove its own node, and so itself: it stays alive until its step
    // returns, and update() drops the reference then.
    if (action == m_currentAction) m_currentActionRemoved = true;
    else action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getTarget());
    if (!e) return;
    for (auto& a : e->actions) {
        if (a.first == action) {
            // Emptied rather than erased, because erasing would shift later actions under update's
            // index and one would miss its step.
            a.first = nullptr;
            m_needsPurge = true;
            drop(action);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (!a.first) continue;
        Action* action = a.first;
        a.first = nullptr;
        drop(action);
    }
    e->dead = true;
    m_needsPurge = true;
    // An action added to this node later in the same pass then gets a fresh element instead of
    // joining the dead one.
    m_index.erase(target);
}

// Removes the first match only, in the order the actions were added.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a.first && a.first->getTag() == tag) {
            removeAction(a.first);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a.first && a.first->getTag() == tag) removeAction(a.first);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& e : m_elements)
        if (!e->dead) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a.first && a.first->getTag() == tag) return a.first;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (auto& a : e->actions)
        if (a.first) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    // Dead elements are skipped because the count goes through find: a node with a dead and a live
    // element holding 2 actions would otherwise count 4.
    for (auto& e : m_elements)
        if (!e->dead) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

// Without an element there is nowhere to keep the pause, so a target with no actions is left as it
// was.
void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Fixed before the walk, so elements appended by a running action wait for the next frame.
    const size_t elementCount = m_elements.size();
    for (size_t i = 0; i < elementCount; ++i) {
        prefetchAhead(i);
        // The element itself stays put on the heap even if m_elements grows and moves its
        // pointers.
        Element* e = m_elements[i].get();
        if (e->dead || e->paused) continue;
        // Index loop: actions may be added to this element while one of its actions runs.
        for (size_t j = 0; j < e->actions.size() && !e->dead; ++j) {
            auto& slot = e->actions[j];
            if (!slot.first || slot.second) continue;
            // Copied out because step may add to this list and reallocate it, after which slot
            // must not be used.
            Action* action = slot.first;
            m_currentAction = action;
            m_currentActionRemoved = false;
            action->step(dt);
            if (!m_currentActionRemoved && action->isDone()) {
                // Remove first: stop() forgets the target, by which removeAction finds the action.
                removeAction(action);
                action->stop();
            }
            m_currentAction = nullptr;
            // drop left this reference alone for the running action, whether it finished or
            // removed itself, so it is released here exactly once.
            if (m_currentActionRemoved) action->release();
        }
    }
    m_updating = false;
    if (m_needsPurge) purge();
}

void ActionManager::prefetchAhead(size_t i) const {
    // The walk goes from element to element, each a few pointers away from its first action: ask
    // for the next ones early, one link further for each element ahead.
    const size_t count = m_elements.size();
    // At i = 0 this asks for element 3, then the list storage of element 2, then the first action
    // of element 1.
    if (i + 3 < count) __builtin_prefetch(m_elements[i + 3].get());
    if (i + 2 < count && !m_elements[i + 2]->actions.empty()) __builtin_prefetch(m_elements[i + 2]->actions.data());
    if (i + 1 < count && !m_elements[i + 1]->actions.empty())
        if (const Action* next = m_elements[i + 1]->actions.front().first) __builtin_prefetch(next);
}

// Erasing moves elements and slots, so update calls this only after its walk has ended.
void ActionManager::purge() {
    m_needsPurge = false;
    for (auto& e : m_elements) {
        auto& list = e->actions;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const std::pair<Action*, bool>& a) { return a.first == nullptr; }),
                   list.end());
        // Actions added during the pass become ready to step in the next one.
        for (auto& a : list) a.second = false;
        // Elements already dead are passed over, since their node's index entry may now belong to
        // a newer element.
        if (list.empty() && !e->dead) {
            m_index.erase(e->target);
            e->dead = true;
        }
    }
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](const std::unique_ptr<Element>& e) { return e->dead; }),
                     m_elements.end());
}

}  // namespace platform

/*
 * Routes touches, keys, text and commands to whoever has registered for them. Registration retains
 * a listener and files it under its node or in a list sorted by fixed priority; detach() gives
 * that reference back. Touches and keys first pass the filter and the observer, then go through a
 * snapshot from orderedListeners(): negative priorities, the running scene from front to back,
 * positive priorities. Who claims a touch when it begins is kept in m_touches and decides who
 * hears the rest of it. Text and commands go straight to a single delegate or handler.
 */
#include "platform/EventDispatcher.h"
#include "platform/Log.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/EventListenerTouchAllAtOnce.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TextInputDelegate.h"

namespace platform {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// A listener is registered at most once: a second add is ignored until it has been removed. The
// node is not retained here. While the node is not running its listener starts paused, and
// setNodeListenersPaused() has to wake it.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->m_registered) return;
    listener->retain();
    listener->m_registered = true;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_order = ++m_order;
    listener->m_paused = !node->isRunning();
    m_nodeListeners[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->m_registered) return;
    listener->retain();
    listener->m_registered = true;
    listener->m_node = nullptr;
    // orderedListeners() picks priorities below and above 0 only, so a listener filed under 0
    // would not be called at all; it is moved to 1, just behind the scene graph.
    listener->m_fixedPriority = priority == 0 ? 1 : priority;
    listener->m_order = ++m_order;
    listener->m_paused = false;
    // The upper bound puts a newcomer behind those of equal priority, so equals are called in the
    // order added: with 1, 1, 5 in the list, a new 1 goes in at index 2.
    auto pos = std::upper_bound(m_fixed.begin(), m_fixed.end(), listener,
                                [](const EventListener* a, const EventListener* b) {
                                    return a->m_fixedPriority < b->m_fixedPriority;
                                });
    m_fixed.insert(pos, listener);
}

// The caller must have taken the listener out of its container first, since release() may destroy
// it. The cleared flag makes a dispatch that still holds it in its snapshot pass it over.
void EventDispatcher::detach(EventListener* listener) {
    listener->m_registered = false;
    listener->m_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    // m_node tells which of the two containers holds the listener.
    if (Node* node = listener->m_node) {
        auto it = m_nodeListeners.find(node);
        if (it != m_nodeListeners.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), listener), v.end());
            if (v.empty()) m_nodeListeners.erase(it);
        }
    } else {
        m_fixed.erase(std::remove(m_fixed.begin(), m_fixed.end(), listener), m_fixed.end());
    }
    detach(listener);
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    auto it = m_nodeListeners.find(node);
    if (it == m_nodeListeners.end()) return;
    // The list is moved out and the map entry erased before the first detach(), so that a
    // destructor run by release() may call back here without disturbing this loop.
    std::vector<EventListener*> listeners;
    listeners.swap(it->second);
    m_nodeListeners.erase(it);
    for (EventListener* l : listeners) detach(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    all.swap(m_fixed);
    for (auto& kv : m_nodeListeners) all.insert(all.end(), kv.second.begin(), kv.second.end());
    m_nodeListeners.clear();
    for (EventListener* l : all) detach(l);
}

// Listeners with a fixed priority belong to no node and are not touched by this.
void EventDispatcher::setNodeListenersPaused(Node* node, bool paused) {
    auto it = m_nodeListeners.find(node);
    if (it == m_nodeListeners.end()) return;
    for (EventListener* l : it->second) l->m_paused = paused;
}

// Asked just before a call, not when the snapshot is made, so a listener that an earlier callback
// removed, disabled or paused is skipped within the same dispatch.
bool EventDispatcher::isLive(const EventListener* l) {
    return l->m_registered && l->m_enabled && !l->m_paused;
}

// An invisible node takes its whole subtree out of the dispatch.
void EventDispatcher::collectSceneGraphListeners(Node* node, std::vector<RefPtr<EventListener>>& out) const {
    if (!node->isVisible()) return;
    // Drawing order: children below zero, the node itself, the other children.
    const auto& children = node->getChildren();
    // Counts on the children being sorted by local z-order: with -2, -1, 0, 3 the node itself
    // comes after the second child.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectSceneGraphListeners(children[i], out);
    auto it = m_nodeListeners.find(node);
    if (it != m_nodeListeners.end())
        // Reversed here, so that after the final reversal a node's listeners keep the order added.
        for (auto l = it->second.rbegin(); l != it->second.rend(); ++l) out.emplace_back(*l);
    for (; i < children.size(); ++i) collectSceneGraphListeners(children[i], out);
}

// The references in the result keep the listeners alive for the whole dispatch, even when a
// callback removes them.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners() const {
    std::vector<RefPtr<EventListener>> out;
    for (EventListener* l : m_fixed)
        if (l->m_fixedPriority < 0) out.emplace_back(l);
    std::vector<RefPtr<EventListener>> graph;
    if (!m_nodeListeners.empty()) {
        if (Scene* scene = Director::getInstance()->getRunningScene()) collectSceneGraphListeners(scene, graph);
    }
    // Drawing order runs from back to front; reading it backwards lets the topmost node answer
    // first.
    out.insert(out.end(), graph.rbegin(), graph.rend());
    for (EventListener* l : m_fixed)
        if (l->m_fixedPriority > 0) out.emplace_back(l);
    return out;
}

// The observer sees only the input that the filter let through.
bool EventDispatcher::admit(const Input& input) const {
    if (m_filter && !m_filter(input)) return false;
    if (m_observer) m_observer(input);
    return true;
}

// All points share one phase. They are offered one at a time to the one-by-one listeners first;
// what nobody swallowed then goes in a single call to the all-at-once listeners.
void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    if (m_filter || m_observer) {
        Input input;
        input.phase = phase;
        input.points = points;
        // A filtered touch that is already down still ends: nothing may stay claimed for ever.
        if (!admit(input) && phase == TouchPhase::Began) return;
    }
    std::vector<RefPtr<EventListener>> listeners = orderedListeners();
    std::vector<Touch*> unswallowed;
    // unswallowed holds bare pointers, and an ended or cancelled touch leaves m_touches before its
    // callbacks run; these references keep it alive until the dispatch is over.
    std::vector<RefPtr<Touch>> keepAlive;

    for (const TouchPoint& p : points) {
        if (phase == TouchPhase::Began) {
            if (m_touches.count(p.id)) continue;   // already down: ignore a repeated press
            TouchState& st = m_touches[p.id];
            st.touch = RefPtr<Touch>(new Touch(p.id, p.location));
            st.touch->release();   // the RefPtr holds the only reference
            Touch* touch = st.touch.get();
            for (auto& l : listeners) {
                if (l->getType() != EventListener::Type::TouchOneByOne || !isLive(l.get())) continue;
                auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
                // Returning true claims the touch, and only claimants hear of its later phases.
                if (one->onTouchBegan && one->onTouchBegan(touch)) {
                    auto it = m_touches.find(p.id);
                    if (it == m_touches.end()) break;
                    it->second.claimedBy.push_back(l);
                    // Swallowing ends the search and withholds the touch from the all-at-once
                    // listeners in later phases too. If A claims and B claims and swallows, both
                    // get the moves, while C behind them hears nothing.
                    if (one->isSwallowTouches()) {
                        it->second.swallowed = true;
                        break;
                    }
                }
            }
            auto it = m_touches.find(p.id);
            if (it != m_touches.end() && !it->second.swallowed) unswallowed.push_back(touch);
            keepAlive.push_back(st.touch);
            continue;
        }

        auto it = m_touches.find(p.id);
        if (it == m_touches.end()) continue;   // never began (or already ended)
        RefPtr<Touch> touch = it->second.touch;
        // A copy, because the entry may be erased just below or by a callback while the loop runs.
        std::vector<RefPtr<EventListener>> claimed = it->second.claimedBy;
        bool swallowed = it->second.swallowed;
        if (phase != TouchPhase::Cancelled) touch->moveTo(p.location);
        // Erased before the callbacks, so that a cancelAllTouches() called from one of them does
        // not find this touch and end it twice.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_touches.erase(it);
        for (auto& l : claimed) {
            // Pausing is not asked about here, unlike in isLive(): a listener that claimed a touch
            // still hears how it ends after its node has been paused.
            if (!l->m_registered || !l->m_enabled) continue;
            auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
            switch (phase) {
                case TouchPhase::Moved: if (one->onTouchMoved) one->onTouchMoved(touch.get()); break;
                case TouchPhase::Ended: if (one->onTouchEnded) one->onTouchEnded(touch.get()); break;
                case TouchPhase::Cancelled: if (one->onTouchCancelled) one->onTouchCancelled(touch.get()); break;
                default: break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch.get());
        keepAlive.push_back(touch);
    }

    if (unswallowed.empty()) return;
    for (auto& l : listeners) {
        if (l->getType() != EventListener::Type::TouchAllAtOnce || !isLive(l.get())) continue;
        auto* all = static_cast<EventListenerTouchAllAtOnce*>(l.get());
        const EventListenerTouchAllAtOnce::Callback* cb = nullptr;
        switch (phase) {
            case TouchPhase::Began: cb = &all->onTouchesBegan; break;
            case TouchPhase::Moved: cb = &all->onTouchesMoved; break;
            case TouchPhase::Ended: cb = &all->onTouchesEnded; break;
            case TouchPhase::Cancelled: cb = &all->onTouchesCancelled; break;
        }
        if (*cb) (*cb)(unswallowed);
    }
}

void EventDispatcher::cancelAllTouches() {
    // The points are gathered first because dispatchTouches() erases from m_touches as it goes.
    std::vector<TouchPoint> points;
    for (auto& kv : m_touches) points.push_back({kv.first, kv.second.touch->getLocation()});
    if (!points.empty()) dispatchTouches(TouchPhase::Cancelled, points);
}

// A key that the filter refuses is dropped, releases included, since no claim has to be ended as
// with touches. Nothing swallows a key: it reaches all live keyboard listeners in order.
void EventDispatcher::dispatchKey(KeyCode key, char character, bool pressed) {
    if (m_filter || m_observer) {
        Input input;
        input.isKey = true;
        input.key = key;
        input.character = character;
        input.pressed = pressed;
        if (!admit(input)) return;
    }
    std::vector<RefPtr<EventListener>> listeners = orderedListeners();
    for (auto& l : listeners) {
        if (l->getType() != EventListener::Type::Keyboard || !isLive(l.get())) continue;
        auto* kb = static_cast<EventListenerKeyboard*>(l.get());
        if (pressed && kb->onKeyPressed) kb->onKeyPressed(key, character);
        if (!pressed && kb->onKeyReleased) kb->onKeyReleased(key, character);
    }
}

// Text does not pass the filter or the observer, and without a delegate it is dropped.
void EventDispatcher::dispatchText(const std::string& utf8) {
    if (m_textDelegate) m_textDelegate->insertText(utf8);
}

void EventDispatcher::dispatchCommand(const std::string& text) {
    if (m_commandHandler) m_commandHandler(text);
    else Log::print("No battle takes the command '%s'", text.c_str());
}

void EventDispatcher::dispatchDeleteBackward() {
    if (m_textDelegate) m_textDelegate->deleteBackward();
}

}  // namespace platform

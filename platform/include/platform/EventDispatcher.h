#pragma once
// Delivers touches, keys and typed text to listeners. Listeners attached to nodes are tried from the
// topmost node down (the reverse of drawing order); fixed-priority listeners with a negative priority
// come before them and those with a positive priority after them.

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/EventListenerKeyboard.h"
#include "platform/Geometry.h"
#include "platform/RefPtr.h"
#include "platform/Touch.h"

namespace platform {

class EventListener;
class Node;
class TextInputDelegate;

class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    struct TouchPoint {
        int id;
        Vec2 location;   // design coordinates
    };

    EventDispatcher();
    ~EventDispatcher();

    // The listener is retained until removed, or until its node is destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    void removeAllEventListeners();
    void setNodeListenersPaused(Node* node, bool paused);

    // Input from the backend (or a test, or an input script).
    void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void dispatchTouch(TouchPhase phase, int id, const Vec2& location) { dispatchTouches(phase, {{id, location}}); }
    // Ends every touch still down as cancelled (e.g. when the application goes to the background).
    void cancelAllTouches();
    void dispatchKey(KeyCode key, char character, bool pressed);
    void dispatchText(const std::string& utf8);
    // A line of the game's own command language from an input script ("T cmd ..."): handed as
    // written to the handler the game installs (logged and dropped without one).
    void dispatchCommand(const std::string& text);
    void setCommandHandler(std::function<void(const std::string&)> handler) { m_commandHandler = std::move(handler); }
    void dispatchDeleteBackward();

    void setTextInputDelegate(TextInputDelegate* d) { m_textDelegate = d; }
    TextInputDelegate* getTextInputDelegate() const { return m_textDelegate; }

    size_t getActiveTouchCount() const { return m_touches.size(); }

    // Every touch and key event before it is delivered, for whoever records the input (a battle's
    // log). A filter that returns false keeps the event from every listener (a replay takes no
    // input but its own); the observer sees only what passes.
    struct Input {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        std::vector<TouchPoint> points;
        KeyCode key = KeyCode::Unknown;
        char character = 0;
        bool pressed = false;
    };
    void setInputObserver(std::function<void(const Input&)> observer) { m_observer = std::move(observer); }
    void setInputFilter(std::function<bool(const Input&)> filter) { m_filter = std::move(filter); }

private:
    struct TouchState {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claimedBy;
        bool swallowed = false;
    };

    std::vector<RefPtr<EventListener>> orderedListeners() const;
    void collectSceneGraphListeners(Node* node, std::vector<RefPtr<EventListener>>& out) const;
    void detach(EventListener* listener);
    static bool isLive(const EventListener* l);

    std::vector<EventListener*> m_fixed;                        // sorted by priority, then order added
    std::unordered_map<Node*, std::vector<EventListener*>> m_nodeListeners;
    std::map<int, TouchState> m_touches;
    bool admit(const Input& input) const;
    TextInputDelegate* m_textDelegate = nullptr;
    std::function<void(const Input&)> m_observer;
    std::function<bool(const Input&)> m_filter;
    std::function<void(const std::string&)> m_commandHandler;
    unsigned m_order = 0;
};

}  // namespace platform

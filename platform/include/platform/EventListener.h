#pragma once
// Base of the input listeners. A listener is attached either to a node (it then receives events
// only while that node is in the running scene, ordered by the node's place in the scene graph) or
// with a fixed priority.

#include <string>

#include "platform/Ref.h"

namespace platform {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Type getType() const { return m_type; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    bool isPaused() const { return m_paused; }
    Node* getNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    unsigned m_order = 0;
};

}  // namespace platform

/*
 * Ties a keyboard listener to a node and runs the given action when the back key is released.
 */
#include "scenes/BackKey.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"

using namespace platform;

void BackKey::listen(Node* node, std::function<void()> action) {
    if (m_listener) return;
    m_listener = EventListenerKeyboard::create();
    m_listener->onKeyReleased = [action = std::move(action)](KeyCode key, char) {
        if (key == KeyCode::Back) action();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, node);
}

void BackKey::stop() {
    if (!m_listener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
    // Emptied so that a later listen() can start again; listen() does nothing while a listener is
    // held.
    m_listener = nullptr;
}

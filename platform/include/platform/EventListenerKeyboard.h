#pragma once
// Key presses and releases. Escape and the device back key both arrive as KeyCode::Back.

#include <functional>

#include "platform/EventListener.h"

namespace platform {

enum class KeyCode {
    Unknown,
    Back,
    Enter,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Character,   // a printable key; see the character argument
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, char)> onKeyPressed;
    std::function<void(KeyCode, char)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace platform

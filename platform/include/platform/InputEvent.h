#pragma once
// A raw input or window event from the backend, in window pixels (y down).

#include <string>

#include "platform/EventListenerKeyboard.h"
#include "platform/Geometry.h"

namespace platform {

struct InputEvent {
    enum class Type { None, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Text, Quit, Background, Foreground, Resized };
    Type type = Type::None;
    int id = 0;           // touch id: 0 for the mouse, 1.. for fingers
    Vec2 pixel;           // window pixels, y down
    bool normalized = false;   // pixel holds 0..1 of the window (finger events)
    KeyCode key = KeyCode::Unknown;
    char character = 0;
    std::string text;
};

}  // namespace platform

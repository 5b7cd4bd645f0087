#pragma once
// Receives typed text while attached to the EventDispatcher (the level editor's text fields).

#include <string>

namespace platform {

class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
};

}  // namespace platform

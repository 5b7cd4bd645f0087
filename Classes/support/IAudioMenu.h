#pragma once
// What the sound service needs of a menu that shows the sound and music switches: a way to tell it
// that a switch changed, so that it shows the right button of each pair. A menu registers with
// AudioEngine::addMenu and must call removeMenu before it is destroyed.

class IAudioMenu {
public:
    virtual ~IAudioMenu() = default;
    // Show the buttons that match the stored switches.
    virtual void check() = 0;
};

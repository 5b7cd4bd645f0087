#pragma once
// The application window (or an off-screen one in headless runs) and its event queue.

#include <memory>
#include <string>

#include "platform/DesignSize.h"
#include "platform/Geometry.h"
#include "platform/InputEvent.h"

namespace platform {

struct WindowConfig {
    std::string title = "Isle Defence";
    int width = int(kDesignSize.width);
    int height = int(kDesignSize.height);
    bool headless = false;     // off-screen video and dummy audio
    bool fullscreen = false;
    bool resizable = true;
};

class Window {
public:
    // Starts video (and sets the audio driver for headless runs); null with a log line on failure.
    static std::unique_ptr<Window> create(const WindowConfig& config);
    ~Window();

    Size getSizeInPixels() const;
    // The size in window coordinates (the units of mouse events), which are points rather than
    // pixels on high-DPI screens.
    Size getSize() const;
    bool isHeadless() const { return m_config.headless; }
    bool pollEvent(InputEvent& event);
    void startTextInput();
    void stopTextInput();

    // Seconds since an arbitrary start, for the frame clock.
    static double now();
    static void sleep(double seconds);

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    Window();
    WindowConfig m_config;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform

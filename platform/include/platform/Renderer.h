#pragma once
// Draws into the window (or into a render texture) in design coordinates. The design area is scaled
// uniformly into the window and letterboxed, never cropped.

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace platform {

class Window;

class Renderer {
public:
    // Null with a log line when no renderer can be made for the window.
    static std::unique_ptr<Renderer> create(Window& window);
    ~Renderer();

    void setDesignSize(const Size& size);
    const Size& getDesignSize() const { return m_designSize; }
    void setClearColor(const Color4B& c) { m_clearColor = c; }

    void beginFrame();
    void endFrame();

    // The letterboxed design area inside the window, in window pixels.
    Rect getViewport() const;
    // Window pixels (y down) to design coordinates (y up).
    Vec2 windowToDesign(const Vec2& pixel) const;

    // Draws the running scene at design resolution into a PNG file.
    bool saveScreenshot(const std::string& path);

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    Renderer();
    std::unique_ptr<Impl> m_impl;
    Size m_designSize{1366.f, 768.f};
    Color4B m_clearColor{0, 0, 0, 255};
};

}  // namespace platform

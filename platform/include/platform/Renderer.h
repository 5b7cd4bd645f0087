#pragma once
// Draws into the window (or into a render texture) in design coordinates. The design area is scaled
// uniformly into the window and letterboxed, never cropped.

#include <memory>
#include <string>
#include <vector>

#include "platform/BlendMode.h"
#include "platform/Color.h"
#include "platform/DesignSize.h"
#include "platform/Geometry.h"
#include "platform/Vertex.h"

namespace platform {

class Texture;
class Window;

class Renderer {
public:
    // Null with a log line when no renderer can be made for the window.
    static std::unique_ptr<Renderer> create(Window& window);
    ~Renderer();

    void setDesignSize(const Size& size);
    const Size& getDesignSize() const { return m_designSize; }
    void setClearColor(const Color4B& c) { m_clearColor = c; }

    // A frame: beginFrame clears the window (black bars, the clear colour over the design area)
    // and clips drawing to the design area; endFrame sends what is queued and shows the frame.
    void beginFrame();
    void endFrame();

    // The letterboxed design area inside the window, in window pixels.
    Rect getViewport() const;
    // Window pixels (y down) to design coordinates (y up).
    Vec2 windowToDesign(const Vec2& pixel) const;

    // Draws the running scene at design resolution into a PNG file.
    bool saveScreenshot(const std::string& path);

    // Queues triangles given in design coordinates of the current target. Draws with the same
    // texture and blend mode are sent as one batch, also across other draws between them that they
    // do not overlap (the picture stays that of the order drawn). Geometry wholly outside the
    // target (on the window: outside the design area) is left out. A null texture draws plain
    // colour.
    void drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // Corners in the order lower-left, lower-right, upper-left, upper-right.
    void drawQuad(Texture* texture, BlendMode blend, const Vertex quad[4]);
    // Sends the queued batch.
    void flush();

    // Draws into a target texture until the matching popTarget: design point (x, y) lands on target
    // pixel (x, height − y). Targets nest. Drawing meant for a texture that cannot be drawn into
    // (not a target, or made for another window) is dropped until its popTarget.
    void pushTarget(Texture* target);
    void popTarget();
    // Fills the current target (the design area of the window, or the target texture).
    void clear(const Color4B& color);
    // Reads the current target (the whole window when no target is pushed) as RGBA rows, top row
    // first. Flushes first.
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height);

    // Batches sent since the last beginFrame (benchmarks and tests).
    int getBatchCount() const { return m_batchCount; }

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    Renderer();
    // Recomputes the design-to-pixel mapping of the current target.
    void updateMapping();
    std::unique_ptr<Impl> m_impl;
    Size m_designSize = kDesignSize;
    Color4B m_clearColor{0, 0, 0, 255};
    int m_batchCount = 0;
};

}  // namespace platform

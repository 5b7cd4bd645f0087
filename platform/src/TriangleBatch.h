#pragma once
// Drawing queued in runs, for a renderer backend: vertices mapped from design coordinates to the
// current target's pixels, geometry wholly outside the target left out, triangles reaching past
// the target cut at its edges, and runs of one texture and mode that the backend sends in order.
// New geometry joins the latest run of its texture and mode when nothing queued after that run
// overlaps it, so that the picture is the same as in the order drawn; else it starts a run. Runs
// and their buffers are kept for reuse. Nothing here draws: the backend reads the runs and sends
// each with its own call (the SDL backend with SDL_RenderGeometry).

#include <vector>

#include "platform/Vertex.h"

namespace platform {

class TriangleBatch {
public:
    struct Bounds {
        float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
        bool overlaps(const Bounds& o) const {
            // Touching counts: a pixel centre on the shared edge may belong to either side.
            return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
        }
    };
    struct Run {
        const void* texture = nullptr;   // the backend's texture; null draws plain colour
        int mode = 0;                    // the backend's blend mode
        // Pixel bounds of the run's geometry, and of each draw in it while there are few.
        Bounds bounds;
        std::vector<Bounds> parts;
        bool partsKept = true;
        std::vector<Vertex> vertices;    // target pixels, y down
        std::vector<int> indices;
    };

    // Runs are looked back through this far for one to join, and keep the bounds of this many draws.
    static constexpr int kRunLookBack = 16;
    static constexpr size_t kRunParts = 32;
    // Triangles reaching past the target are cut this far inside its edges: every pixel centre
    // stays covered as before, and no corner lands on the edge itself, where rounding could put it
    // outside.
    static constexpr float kCutInset = 0.125f;

    TriangleBatch() { m_runs.reserve(64); }

    // Design coordinates to pixels of the current target: px = x·sx + ox, py = y·sy + oy.
    void setMapping(float sx, float sy, float ox, float oy) {
        m_sx = sx, m_sy = sy, m_ox = ox, m_oy = oy;
    }
    // The whole current target in pixels, and the part of it that can be drawn on (the design
    // area on a window).
    void setTarget(float width, float height, float visibleLeft, float visibleTop, float visibleRight,
                   float visibleBottom);
    float targetWidth() const { return m_targetWidth; }
    float targetHeight() const { return m_targetHeight; }

    // Design-space vertices into target pixels in `out`; returns their pixel bounds and sets
    // `fullAlpha` when every vertex is fully opaque.
    Bounds toPixels(const Vertex* vertices, int count, Vertex* out, bool& fullAlpha) const;
    // Queues geometry in target pixels within `bounds` (null indices take the vertices in order):
    // nothing of it when it lies outside the target, cut at the target's edges when it crosses them.
    void submit(const void* texture, int mode, const Vertex* vertices, int vertexCount, const int* indices,
                int indexCount, const Bounds& bounds);

    int runCount() const { return m_runCount; }
    Run& run(int i) { return m_runs[size_t(i)]; }
    // Forgets the queued runs (keeping their buffers), after the backend has sent them.
    void clear();
    // Whether a queued run draws with the texture.
    bool holds(const void* texture) const;
    // A buffer of at least `count` vertices for the caller's mapped vertices.
    Vertex* scratch(int count);

    // Cuts the convex polygon `poly` (n corners) to the rectangle; returns the corners left (at most
    // n + 4). `scratch` holds as many.
    static int cutToRect(Vertex* poly, int n, Vertex* scratch, float left, float top, float right, float bottom);

private:
    enum class Placement { Outside, Inside, Crossing };
    Placement placement(const Bounds& b) const;
    void queue(const void* texture, int mode, const Vertex* vertices, int vertexCount, const int* indices,
               int indexCount, const Bounds& bounds);
    void queueCut(const void* texture, int mode, const Vertex* vertices, const int* indices, int indexCount,
                  const Bounds& bounds);

    std::vector<Run> m_runs;
    int m_runCount = 0;
    float m_sx = 1.f, m_sy = -1.f, m_ox = 0.f, m_oy = 0.f;
    float m_visibleLeft = 0.f, m_visibleTop = 0.f, m_visibleRight = 0.f, m_visibleBottom = 0.f;
    float m_targetWidth = 0.f, m_targetHeight = 0.f;
    std::vector<Vertex> m_scratch, m_cutVertices;
    std::vector<int> m_cutIndices;
};

}  // namespace platform

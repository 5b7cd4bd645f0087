/*
 * Gathers triangles into runs that share a texture and a mode, so that many small draws become
 * few. Vertices are mapped by toPixels, which also yields their bounds; submit then drops a draw,
 * queues it whole or has it cut at the target's edges first. A draw may join an earlier run only
 * if it overlaps none of the runs in between, which keeps the painting order where it shows.
 * setTarget has to come before submit, as its rectangles decide between these ways. clear empties
 * the batch but keeps the memory for the next round.
 */
#include "TriangleBatch.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// The point of segment a-b where the signed distances da and db (of opposite signs) cross zero.
Vertex crossing(const Vertex& a, const Vertex& b, float da, float db) {
    // With da = 2 and db = -6 the crossing lies at t = 0.25. Signs that differ keep the divisor
    // from being zero.
    const float t = da / (da - db);
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    // The added half rounds to the nearest value: a quarter of the way from 10 to 20 is 12.5 and
    // gives 13.
    auto mixByte = [t](uint8_t p, uint8_t q) { return uint8_t(float(p) + (float(q) - float(p)) * t + 0.5f); };
    Vertex v;
    v.x = mix(a.x, b.x);
    v.y = mix(a.y, b.y);
    v.u = mix(a.u, b.u);
    v.v = mix(a.v, b.v);
    v.r = mixByte(a.r, b.r);
    v.g = mixByte(a.g, b.g);
    v.b = mixByte(a.b, b.b);
    v.a = mixByte(a.a, b.a);
    return v;
}

bool overlaps(const TriangleBatch::Run& run, const TriangleBatch::Bounds& b) {
    if (!run.bounds.overlaps(b)) return false;
    // Without the parts only the box around the whole run is known, so it has to count as an
    // overlap.
    if (!run.partsKept) return true;
    // Two parts far apart leave a gap inside the run's box; a draw in that gap touches neither and
    // does not overlap.
    for (const TriangleBatch::Bounds& part : run.parts)
        if (part.overlaps(b)) return true;
    return false;
}

}  // namespace

// The visible rectangle decides what is dropped, the target's size what is cut. Runs that are
// already queued are not changed.
void TriangleBatch::setTarget(float width, float height, float visibleLeft, float visibleTop, float visibleRight,
                              float visibleBottom) {
    m_targetWidth = width;
    m_targetHeight = height;
    m_visibleLeft = visibleLeft;
    m_visibleTop = visibleTop;
    m_visibleRight = visibleRight;
    m_visibleBottom = visibleBottom;
}

// Cuts a convex polygon at one edge after another and returns the new vertex count, 0 if nothing
// is left. Each edge can add one vertex at most, so a triangle ends with no more than 7; poly and
// scratch must both have room for that.
int TriangleBatch::cutToRect(Vertex* poly, int n, Vertex* scratch, float left, float top, float right, float bottom) {
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        auto distance = [edge, left, top, right, bottom](const Vertex& v) {
            switch (edge) {
                case 0: return v.x - left;
                case 1: return right - v.x;
                case 2: return v.y - top;
                default: return bottom - v.y;
            }
        };
        int out = 0;
        for (int i = 0; i < n; ++i) {
            const Vertex& a = poly[i];
            // The modulo closes the outline: the last vertex is paired with the first.
            const Vertex& b = poly[(i + 1) % n];
            const float da = distance(a), db = distance(b);
            // A vertex exactly on the edge counts as inside.
            if (da >= 0.f) scratch[out++] = a;
            if ((da >= 0.f) != (db >= 0.f)) {
                Vertex c = crossing(a, b, da, db);
                // Exactly on the edge, whatever the rounding.
                if (edge == 0) c.x = left;
                else if (edge == 1) c.x = right;
                else if (edge == 2) c.y = top;
                else c.y = bottom;
                scratch[out++] = c;
            }
        }
        // The result goes back into poly, as the next edge cuts what this one left.
        std::copy(scratch, scratch + out, poly);
        n = out;
    }
    return n;
}

TriangleBatch::Placement TriangleBatch::placement(const Bounds& b) const {
    // Bounds that merely touch the visible rectangle are outside too. Those that reach past it but
    // stay within the target are Inside and go uncut.
    if (b.right <= m_visibleLeft || b.left >= m_visibleRight || b.bottom <= m_visibleTop || b.top >= m_visibleBottom)
        return Placement::Outside;
    if (b.left < 0.f || b.top < 0.f || b.right > m_targetWidth || b.bottom > m_targetHeight) return Placement::Crossing;
    return Placement::Inside;
}

void TriangleBatch::queue(const void* texture, int mode, const Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, const Bounds& bounds) {
    Run* run = nullptr;
    // Goes back from the newest run, over kRunLookBack runs at most. With runs A and B, a new draw
    // for A joins A if it is clear of B; if it overlaps B, joining would put it beneath B, so it
    // gets a run of its own. The match is tested before the overlap, because overlapping its own
    // run does no harm: it is appended behind.
    for (int i = m_runCount - 1; i >= 0 && i >= m_runCount - kRunLookBack; --i) {
        Run& r = m_runs[size_t(i)];
        if (r.texture == texture && r.mode == mode) {
            run = &r;
            break;
        }
        if (overlaps(r, bounds)) break;
    }
    if (run) {
        run->bounds.left = std::min(run->bounds.left, bounds.left);
        run->bounds.top = std::min(run->bounds.top, bounds.top);
        run->bounds.right = std::max(run->bounds.right, bounds.right);
        run->bounds.bottom = std::max(run->bounds.bottom, bounds.bottom);
        // Once the list of parts is full, it is given up for as long as this run lasts, since an
        // incomplete list would miss overlaps.
        if (run->partsKept && run->parts.size() < kRunParts) {
            run->parts.push_back(bounds);
        } else {
            run->partsKept = false;
        }
    } else {
        // Slots left over from before clear are used again with their memory; the list grows only
        // when all are taken.
        if (size_t(m_runCount) == m_runs.size()) m_runs.emplace_back();
        run = &m_runs[size_t(m_runCount++)];
        run->texture = texture;
        run->mode = mode;
        run->bounds = bounds;
        run->parts.clear();
        run->parts.push_back(bounds);
        run->partsKept = true;
        run->vertices.clear();
        run->indices.clear();
    }
    // Incoming indices count from the caller's first vertex. If the run already holds 4 vertices,
    // 0, 1, 2 become 4, 5, 6.
    const int base = int(run->vertices.size());
    run->vertices.insert(run->vertices.end(), vertices, vertices + vertexCount);
    std::vector<int>& idx = run->indices;
    if (indices) {
        for (int i = 0; i < indexCount; ++i) idx.push_back(indices[i] + base);
    } else {
        // Without indices the vertices are taken in order, so indexCount must not exceed
        // vertexCount.
        for (int i = 0; i < indexCount; ++i) idx.push_back(i + base);
    }
}

// Triangles of which some reach past the target: those inside go as they are, the others are cut
// at the target's edges. A software rasteriser clips such triangles on a slow path that takes
// every triangle of the draw along; cut here, none of them needs clipping.
void TriangleBatch::queueCut(const void* texture, int mode, const Vertex* vertices, const int* indices, int indexCount,
                             const Bounds& bounds) {
    const float w = m_targetWidth, h = m_targetHeight;
    m_cutVertices.clear();
    m_cutIndices.clear();
    Vertex poly[8], scratch[8];
    // One or two indices left over at the end make no triangle and are ignored.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            poly[k] = vertices[indices ? indices[i + k] : i + k];
            if (poly[k].x < 0.f || poly[k].y < 0.f || poly[k].x > w || poly[k].y > h) inside = false;
        }
        const int n = inside ? 3 : cutToRect(poly, 3, scratch, kCutInset, kCutInset, w - kCutInset, h - kCutInset);
        if (n < 3) continue;
        const int first = int(m_cutVertices.size());
        m_cutVertices.insert(m_cutVertices.end(), poly, poly + n);
        // A fan around the first vertex, which works because the cut polygon is convex: five
        // vertices give 0 1 2, 0 2 3 and 0 3 4.
        for (int k = 1; k + 1 < n; ++k) {
            m_cutIndices.push_back(first);
            m_cutIndices.push_back(first + k);
            m_cutIndices.push_back(first + k + 1);
        }
    }
    // If nothing is left, no empty run is made. The bounds are still those of the uncut draw;
    // being larger, they can only make the overlap test stricter.
    if (!m_cutIndices.empty())
        queue(texture, mode, m_cutVertices.data(), int(m_cutVertices.size()), m_cutIndices.data(),
              int(m_cutIndices.size()), bounds);
}

TriangleBatch::Bounds TriangleBatch::toPixels(const Vertex* vertices, int count, Vertex* out, bool& fullAlpha) const {
    const float sx = m_sx, sy = m_sy, ox = m_ox, oy = m_oy;
    // Needs at least one vertex, as the box starts from the first. The minimum and maximum below
    // keep it right for a negative scale as well.
    Bounds b{vertices[0].x * sx + ox, vertices[0].y * sy + oy, 0.f, 0.f};
    b.right = b.left;
    b.bottom = b.top;
    unsigned alpha = 255;
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        const float x = v.x * sx + ox, y = v.y * sy + oy;
        out[i] = v;
        out[i].x = x;
        out[i].y = y;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        // The AND stays 255 only if each vertex has alpha 255; a single 254 clears a bit for good.
        alpha &= v.a;
    }
    fullAlpha = alpha == 255;
    return b;
}

// The bounds must enclose the vertices in pixels, because the choice is made for the draw as a
// whole; single triangles are looked at only in queueCut.
void TriangleBatch::submit(const void* texture, int mode, const Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, const Bounds& bounds) {
    const Placement where = placement(bounds);
    if (where == Placement::Outside) return;
    if (where == Placement::Crossing) queueCut(texture, mode, vertices, indices, indexCount, bounds);
    else queue(texture, mode, vertices, vertexCount, indices, indexCount, bounds);
}

void TriangleBatch::clear() {
    for (int i = 0; i < m_runCount; ++i) {
        m_runs[size_t(i)].vertices.clear();
        m_runs[size_t(i)].indices.clear();
    }
    m_runCount = 0;
}

// Looks no further than m_runCount: slots beyond it may still carry the texture of a run that was
// cleared.
bool TriangleBatch::holds(const void* texture) const {
    for (int i = 0; i < m_runCount; ++i)
        if (m_runs[size_t(i)].texture == texture) return true;
    return false;
}

// Only ever grows. A later call with a larger count may move the buffer, so the pointer must not
// be kept across calls.
Vertex* TriangleBatch::scratch(int count) {
    if (m_scratch.size() < size_t(count)) m_scratch.resize(size_t(count));
    return m_scratch.data();
}

}  // namespace platform

/*
 * Draws part of a sprite according to a percentage, either as a bar or as a swept sector. Setters
 * only mark the geometry dirty, and refresh rebuilds it when draw or getTriangles needs it. The
 * rebuild finds where the trimmed picture lies in the sprite's original size, forms the shown
 * shape over that full size, cuts it to the picture and derives texture coordinates from position.
 * The result stays in local space in m_triangles, and draw writes the transformed vertices to
 * m_world.
 */
#include "platform/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"

namespace platform {

namespace {

constexpr float kTwoPi = 6.28318530717958648f;

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// One axis of a bar: the shown interval [lo, hi] of 0..1.
void barInterval(float midpoint, float rate, float fraction, float& lo, float& hi) {
    // A rate of 0 keeps the axis fully shown, and a rate of 1 makes its length follow the
    // fraction.
    const float size = (1.f - rate) + rate * fraction;
    lo = midpoint - size * 0.5f;
    hi = midpoint + size * 0.5f;
    // An interval that sticks out at one end is moved inside with its length kept: midpoint 0.25
    // with size 0.8 gives -0.15 to 0.65, which becomes 0 to 0.8.
    if (lo < 0.f) {
        hi -= lo;
        lo = 0.f;
    }
    if (hi > 1.f) {
        lo -= hi - 1.f;
        hi = 1.f;
    }
    lo = clamp01(lo);
}

}  // namespace

ProgressTimer::ProgressTimer() = default;

bool ProgressTimer::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) return false;
    setSprite(sprite);
    return true;
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    return createAutoreleased(timer, timer->init() && timer->initWithSprite(sprite));
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == m_sprite.get()) return;
    m_sprite = sprite;
    if (sprite) setContentSize(sprite->getContentSize());
    m_dirty = true;
}

void ProgressTimer::setType(Type type) {
    if (type == m_type) return;
    m_type = type;
    m_dirty = true;
}

void ProgressTimer::setPercentage(float percentage) {
    if (!(percentage > 0.f)) percentage = 0.f;   // NaN too
    if (percentage > 100.f) percentage = 100.f;
    if (percentage == m_percentage) return;
    m_percentage = percentage;
    m_dirty = true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    Vec2 m(clamp01(midpoint.x), clamp01(midpoint.y));
    if (m == m_midpoint) return;
    m_midpoint = m;
    m_dirty = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    Vec2 r(clamp01(rate.x), clamp01(rate.y));
    if (r == m_barChangeRate) return;
    m_barChangeRate = r;
    m_dirty = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    if (reverse == m_reverse) return;
    m_reverse = reverse;
    m_dirty = true;
}

const std::vector<Vertex>& ProgressTimer::getTriangles() {
    refresh();
    return m_triangles;
}

void ProgressTimer::refresh() {
    // The sprite can change its frame or flips without telling this object, so they are compared
    // with the values of the last build.
    if (m_sprite && (m_sprite->getSpriteFrame() != m_builtFrame || m_sprite->isFlippedX() != m_builtFlipX ||
                     m_sprite->isFlippedY() != m_builtFlipY))
        m_dirty = true;
    if (m_dirty) rebuild();
}

void ProgressTimer::rebuild() {
    m_dirty = false;
    m_triangles.clear();
    SpriteFrame* frame = m_sprite ? m_sprite->getSpriteFrame() : nullptr;
    // Recorded even when nothing can be built, so that an unchanged sprite does not trigger a
    // rebuild on every refresh.
    m_builtFrame = frame;
    m_builtFlipX = m_sprite && m_sprite->isFlippedX();
    m_builtFlipY = m_sprite && m_sprite->isFlippedY();
    Texture* texture = frame ? frame->getTexture() : nullptr;
    if (!texture || m_percentage <= 0.f) {
        m_world.clear();
        return;
    }

    // Where the sprite would draw its (perhaps trimmed) picture, and with which texture corners.
    const Rect& rect = frame->getRect();
    const Size& original = frame->getOriginalSize();
    const Vec2& offset = frame->getOffset();
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // The picture sits centred in the original size and is then moved by the offset: 60 wide in
    // 100 with offset 5 spans 25 to 85.
    m_x0 = (original.width - rect.size.width) * 0.5f + offset.x;
    m_y0 = (original.height - rect.size.height) * 0.5f + offset.y;
    m_x1 = m_x0 + rect.size.width;
    m_y1 = m_y0 + rect.size.height;
    m_uLeft = tw > 0.f ? rect.getMinX() / tw : 0.f;
    m_uRight = tw > 0.f ? rect.getMaxX() / tw : 0.f;
    m_vTop = th > 0.f ? rect.getMinY() / th : 0.f;
    m_vBottom = th > 0.f ? rect.getMaxY() / th : 0.f;
    if (m_sprite->isFlippedX()) {
        std::swap(m_uLeft, m_uRight);
        // Mirroring within the original size also swaps the trimmed margins: 25 to 85 in 100
        // becomes 15 to 75.
        const float l = original.width - m_x1, r = original.width - m_x0;
        m_x0 = l;
        m_x1 = r;
    }
    if (m_sprite->isFlippedY()) {
        std::swap(m_vTop, m_vBottom);
        const float b = original.height - m_y1, t = original.height - m_y0;
        m_y0 = b;
        m_y1 = t;
    }
    // An empty picture adds no triangles, which also keeps the spans that addPolygon divides by
    // above zero.
    if (m_x1 > m_x0 && m_y1 > m_y0) {
        if (m_type == Type::Bar) addBar();
        else addRadial();
    }
    m_world.resize(m_triangles.size());
}

void ProgressTimer::addBar() {
    const Size& size = m_sprite->getSpriteFrame()->getOriginalSize();
    const float fraction = m_percentage / 100.f;
    const float mx = m_reverse ? 1.f - m_midpoint.x : m_midpoint.x;
    const float my = m_reverse ? 1.f - m_midpoint.y : m_midpoint.y;
    float loX, hiX, loY, hiY;
    // Unreversed, with midpoint x 0, rates 1 and 0, and 25 percent, a width of 200 shows 0 to 50
    // at full height.
    barInterval(mx, m_barChangeRate.x, fraction, loX, hiX);
    barInterval(my, m_barChangeRate.y, fraction, loY, hiY);
    const Vec2 corners[4] = {{loX * size.width, loY * size.height},
                             {hiX * size.width, loY * size.height},
                             {hiX * size.width, hiY * size.height},
                             {loX * size.width, hiY * size.height}};
    addClippedTriangle(corners[0], corners[1], corners[2]);
    addClippedTriangle(corners[0], corners[2], corners[3]);
}

void ProgressTimer::addRadial() {
    const Size& size = m_sprite->getSpriteFrame()->getOriginalSize();
    const float w = size.width, h = size.height;
    const Vec2 m(m_midpoint.x * w, m_midpoint.y * h);
    const float sweep = m_percentage / 100.f * kTwoPi;
    const float s = m_reverse ? -1.f : 1.f;   // +1: clockwise

    // Where the hand at angle a (from twelve o'clock, in the sweep's direction) meets the edge of
    // the content rectangle.
    auto hit = [&](float a) {
        const float dx = s * std::sin(a), dy = std::cos(a);
        float t = 1e30f;
        // The nearest edge in the hand's direction gives the smallest t. A component close to zero
        // is skipped, because dividing by it would give a huge or undefined distance.
        if (dx > 1e-6f) t = std::min(t, (w - m.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -m.x / dx);
        if (dy > 1e-6f) t = std::min(t, (h - m.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -m.y / dy);
        if (t > 1e29f) t = 0.f;
        return Vec2(m.x + dx * t, m.y + dy * t);
    };

    // The outline of the swept part: the start of the hand, the corners it passes, its end.
    Vec2 points[6];
    // At most the start, four corners and the end, which fills the six places.
    int count = 0;
    points[count++] = hit(0.f);
    struct Corner {
        float angle;
        Vec2 p;
    } corners[4];
    int cornerCount = 0;
    const Vec2 box[4] = {{0.f, 0.f}, {w, 0.f}, {0.f, h}, {w, h}};
    for (const Vec2& c : box) {
        const Vec2 d = c - m;
        if (d.isZero()) continue;
        float a = std::atan2(s * d.x, d.y);
        // atan2 gives -pi to pi; negative angles belong to the second half of the turn and must
        // lie in pi to 2 pi to compare with sweep.
        if (a < 0.f) a += kTwoPi;
        if (a > 0.f && a < sweep) corners[cornerCount++] = {a, c};
    }
    for (int i = 1; i < cornerCount; ++i)   // in the order the hand passes them
        for (int j = i; j > 0 && corners[j].angle < corners[j - 1].angle; --j) std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < cornerCount; ++i) points[count++] = corners[i].p;
    points[count++] = hit(sweep);

    // In a square with a central midpoint, 25 percent sweeps 90 degrees and passes one corner at
    // 45, giving three outline points and two triangles.
    for (int i = 0; i + 1 < count; ++i) addClippedTriangle(m, points[i], points[i + 1]);
}

void ProgressTimer::addClippedTriangle(const Vec2& a, const Vec2& b, const Vec2& c) {
    // Cut by each edge of the picture's rectangle in turn; every cut adds at most one corner.
    Vec2 bufA[8] = {a, b, c}, bufB[8];
    Vec2* in = bufA;
    Vec2* out = bufB;
    int n = 3;
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        auto inside = [&](const Vec2& p) {
            switch (edge) {
                case 0: return p.x >= m_x0;
                case 1: return p.x <= m_x1;
                case 2: return p.y >= m_y0;
                default: return p.y <= m_y1;
            }
        };
        // Called only for ends on opposite sides of the edge, so their coordinates differ and the
        // divisor is not zero.
        auto cross = [&](const Vec2& p, const Vec2& q) {
            float t;
            switch (edge) {
                case 0: t = (m_x0 - p.x) / (q.x - p.x); break;
                case 1: t = (m_x1 - p.x) / (q.x - p.x); break;
                case 2: t = (m_y0 - p.y) / (q.y - p.y); break;
                default: t = (m_y1 - p.y) / (q.y - p.y); break;
            }
            return p + (q - p) * t;
        };
        int k = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2& p = in[i];
            const Vec2& q = in[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            // A side going out adds its start and the crossing; a side coming in adds the crossing
            // alone, and its end follows as the start of the next side.
            if (pin) out[k++] = p;
            if (pin != qin) out[k++] = cross(p, q);
        }
        n = k;
        std::swap(in, out);
    }
    addPolygon(in, n);
}

void ProgressTimer::addPolygon(const Vec2* points, int count) {
    if (count < 3) return;
    const float spanX = m_x1 - m_x0, spanY = m_y1 - m_y0;
    auto vertex = [&](const Vec2& p) {
        // White here, because draw supplies the colour each time; a colour change then needs no
        // rebuild.
        Vertex v{p.x, p.y, 255, 255, 255, 255, 0.f, 0.f};
        v.u = m_uLeft + (p.x - m_x0) / spanX * (m_uRight - m_uLeft);
        // Texture rows run downwards while y runs up, so the bottom edge m_y0 takes m_vBottom.
        v.v = m_vBottom + (p.y - m_y0) / spanY * (m_vTop - m_vBottom);
        return v;
    };
    for (int i = 1; i + 1 < count; ++i) {
        m_triangles.push_back(vertex(points[0]));
        m_triangles.push_back(vertex(points[i]));
        m_triangles.push_back(vertex(points[i + 1]));
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_sprite || m_displayedOpacity == 0) return;
    refresh();
    if (m_triangles.empty()) return;
    Texture* texture = m_sprite->getTexture();
    const Color3B& sc = m_sprite->getColor();
    // Channels multiply as fractions of 255, in unsigned and before the division: 200 with 128
    // gives 100.
    const uint8_t r = uint8_t(unsigned(m_displayedColor.r) * sc.r / 255);
    const uint8_t g = uint8_t(unsigned(m_displayedColor.g) * sc.g / 255);
    const uint8_t b = uint8_t(unsigned(m_displayedColor.b) * sc.b / 255);
    const uint8_t a = uint8_t(unsigned(m_displayedOpacity) * m_sprite->getOpacity() / 255);
    transformVertices(m_triangles.data(), m_world.data(), int(m_triangles.size()), {t, r, g, b, a});
    renderer.drawTriangles(texture, m_sprite->getBlendMode(), m_world.data(), int(m_world.size()), nullptr, 0);
}

}  // namespace platform

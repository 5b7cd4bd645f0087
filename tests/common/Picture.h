#pragma once
// What the picture tests measure. A Picture is the running scene drawn once more at the design
// size, without stepping a frame, so that the same moment can be drawn again with one part hidden:
// the pixels that differ between the two are what that part put on the screen. A Difference
// tells how many there are, where they lie, their colour and how much brighter they made the
// picture. Tests that measure a picture also write it (support_test::screenshot) for a person to
// look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Texture.h"

namespace picture_test {

// A colour as measured: mean channels, 0..255.
struct Colour {
    float r = 0, g = 0, b = 0;
    float brightness() const { return (r + g + b) / 3; }
};

struct Picture {
    std::vector<unsigned char> rgba;   // top row first
    int width = 0, height = 0;

    // The running scene as the next frame would show it.
    static Picture ofRunningScene() {
        Picture p;
        platform::Renderer* r = platform::Application::getInstance()->getRenderer();
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        EXPECT_TRUE(r && scene);
        if (!r || !scene) return p;
        const platform::Size size = r->getDesignSize();
        platform::RefPtr<platform::Texture> target(platform::Texture::createTarget(int(size.width), int(size.height)));
        r->pushTarget(target.get());
        r->clear(platform::Color4B(0, 0, 0, 255));
        scene->visit(*r, platform::AffineTransform::identity(), 255, platform::Color3B::white());
        EXPECT_TRUE(r->readPixels(p.rgba, p.width, p.height));
        r->popTarget();
        return p;
    }
    // A drawing target's pixels (a ground canvas).
    static Picture of(platform::Texture* target) {
        Picture p;
        platform::Renderer* r = platform::Application::getInstance()->getRenderer();
        r->pushTarget(target);
        EXPECT_TRUE(r->readPixels(p.rgba, p.width, p.height));
        r->popTarget();
        return p;
    }
    // The same moment with these parts hidden.
    static Picture without(const std::vector<platform::Node*>& parts) {
        std::vector<bool> shown;
        for (platform::Node* part : parts) {
            shown.push_back(part->isVisible());
            part->setVisible(false);
        }
        Picture p = ofRunningScene();
        for (size_t i = 0; i < parts.size(); ++i) parts[i]->setVisible(shown[i]);
        return p;
    }

    platform::Rect whole() const { return platform::Rect(0, 0, float(width), float(height)); }
    // The pixel at design point (x, y), y up.
    const unsigned char* at(int x, int y) const {
        return &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    }
    // The mean colour over an area (design units).
    Colour mean(const platform::Rect& area) const {
        Colour sum;
        int n = 0;
        forEach(area, [&](int x, int y) {
            const unsigned char* p = at(x, y);
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
            ++n;
        });
        if (n) sum.r /= float(n), sum.g /= float(n), sum.b /= float(n);
        return sum;
    }

    // Calls f(x, y) for every pixel of the area that lies in the picture.
    template <class F>
    void forEach(const platform::Rect& area, F f) const {
        const int x0 = std::max(0, int(area.getMinX())), x1 = std::min(width, int(area.getMaxX()));
        const int y0 = std::max(0, int(area.getMinY())), y1 = std::min(height, int(area.getMaxY()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y);
    }
};

// The pixels of an area that differ between two pictures by more than `threshold` (summed over
// the three channels).
struct Difference {

    int pixels = 0;
    float share = 0;             // of the area's pixels
    platform::Rect box;          // around them, design units
    platform::Vec2 centre;      // their mean position
    Colour colour;               // their mean colour in the first picture
    Colour added;                // what the first picture adds there to each channel, on average
    float gain = 0;              // how much brighter the first picture is there, on average

    // Only the pixels for which inside(x, y) holds count when it is given.
    static Difference between(const Picture& with, const Picture& without, const platform::Rect& area,
                              int threshold = 30, const std::function<bool(float, float)>& inside = nullptr) {
        Difference d;
        int total = 0;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        double cx = 0, cy = 0, added[3] = {0, 0, 0};
        with.forEach(area, [&](int x, int y) {
            if (inside && !inside(float(x) + 0.5f, float(y) + 0.5f)) return;
            ++total;
            const unsigned char* a = with.at(x, y);
            const unsigned char* b = without.at(x, y);
            int delta = 0;
            for (int c = 0; c < 3; ++c) delta += std::abs(int(a[c]) - int(b[c]));
            if (delta <= threshold) return;
            ++d.pixels;
            d.colour.r += a[0];
            d.colour.g += a[1];
            d.colour.b += a[2];
            added[0] += int(a[0]) - int(b[0]);
            added[1] += int(a[1]) - int(b[1]);
            added[2] += int(a[2]) - int(b[2]);
            cx += x;
            cy += y;
            minX = std::min(minX, float(x)), maxX = std::max(maxX, float(x + 1));
            minY = std::min(minY, float(y)), maxY = std::max(maxY, float(y + 1));
        });
        if (total) d.share = float(d.pixels) / float(total);
        if (d.pixels) {
            const float n = float(d.pixels);
            d.colour.r /= n, d.colour.g /= n, d.colour.b /= n;
            d.added = Colour{float(added[0] / n), float(added[1] / n), float(added[2] / n)};
            d.gain = d.added.brightness();
            d.centre = platform::Vec2(float(cx / n) + 0.5f, float(cy / n) + 0.5f);
            d.box = platform::Rect(minX, minY, maxX - minX, maxY - minY);
        }
        return d;
    }
    // What these parts add to the running scene, within the area or anywhere.
    static Difference madeBy(const std::vector<platform::Node*>& parts, const platform::Rect& area,
                             int threshold = 30) {
        return between(Picture::ofRunningScene(), Picture::without(parts), area, threshold);
    }
    static Difference madeBy(const std::vector<platform::Node*>& parts) {
        const Picture with = Picture::ofRunningScene();
        return between(with, Picture::without(parts), with.whole());
    }
};

// Where a point lies against the line from `from` to `to`: `way` is its share of the way along (0
// at `from`, 1 at `to`), `off` its distance from the line.
struct OnLine {
    float way = 0, off = 0;
    OnLine(const platform::Vec2& p, const platform::Vec2& from, const platform::Vec2& to) {
        const platform::Vec2 along = to - from;
        way = (p - from).dot(along) / along.dot(along);
        off = (from + along * way).distance(p);
    }
};

// Whether two pictures differ near the points a quarter, half and three quarters of the way from
// `from` to `to`: a beam, bolt or trail that reaches from one to the other.
inline bool reaches(const Picture& with, const Picture& without, const platform::Vec2& from, const platform::Vec2& to,
                    float half = 8) {
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const platform::Vec2 p = from + (to - from) * t;
        if (Difference::between(with, without, platform::Rect(p.x - half, p.y - half, 2 * half, 2 * half)).pixels == 0)
            return false;
    }
    return true;
}

// The box around two points, `margin` wider on every side.
inline platform::Rect around(const platform::Vec2& a, const platform::Vec2& b, float margin) {
    return platform::Rect(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin,
                          std::fabs(b.x - a.x) + 2 * margin, std::fabs(b.y - a.y) + 2 * margin);
}
inline bool contains(const platform::Rect& outer, const platform::Rect& inner) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

inline std::ostream& operator<<(std::ostream& out, const Difference& d) {
    return out << d.pixels << " pixels (" << d.share * 100 << "%) in " << d.box.getMinX() << "," << d.box.getMinY()
               << " " << d.box.size.width << "x" << d.box.size.height << " around " << d.centre.x << ","
               << d.centre.y << ", colour " << d.colour.r << "/" << d.colour.g << "/" << d.colour.b << ", added "
               << d.added.r << "/" << d.added.g << "/" << d.added.b;
}

// What `part` adds to the running scene lies inside its box (design units, give or take `slack`)
// and covers at least `share` of it.
inline Difference expectShownInItsPlace(platform::Node* part, const platform::Rect& place, float share,
                                        float slack = 3) {
    const Difference d = Difference::madeBy({part});
    EXPECT_TRUE(contains(platform::Rect(place.getMinX() - slack, place.getMinY() - slack,
                                        place.size.width + 2 * slack, place.size.height + 2 * slack),
                         d.box))
        << "inside its place: " << d;
    EXPECT_GE(float(d.pixels), share * place.size.width * place.size.height) << "covering it: " << d;
    return d;
}


}  // namespace picture_test

// The lanes of every level stand out from its ground: along each ground route the road band is
// told apart from the terrain beside it, on every one of the 27 ground pictures and on their
// half-size copies. Measured on the pictures as the battle draws them, as a colour difference
// (CIE76 in L*a*b*) between the middle of the road and the ground just past its shoulders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Picture.h"
#include "ScreenFixture.h"
#include "platform/FileUtils.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"

using namespace platform;
using picture_test::Colour;
using picture_test::Picture;

namespace {

// Full-size design units: the road band's half width from the main lane as the ground painter lays
// it, and where the ground beside it is measured (a point no nearer to any other route's main lane).
constexpr float kRoadHalf = 34.f;
constexpr float kBeside = kRoadHalf + 24.f;
// The colour difference a lane must keep from the ground beside it: at most one station in ten
// below kWeak, and the typical (median) station at kTypical or more.
constexpr float kWeak = 15.f;
constexpr float kTypical = 20.f;

struct Lab {
    float l, a, b;
};

float linear(float c) {
    c /= 255.f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Lab toLab(const Colour& c) {
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; };
    return Lab{116.f * f(y) - 16.f, 500.f * (f(x) - f(y)), 200.f * (f(y) - f(z))};
}

float deltaE(const Colour& p, const Colour& q) {
    const Lab a = toLab(p), b = toLab(q);
    return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

using Line = std::vector<Point>;

Line points(const pugi::xml_node& lane) {
    Line out;
    for (pugi::xml_node p : lane.children("point")) out.emplace_back(p.attribute("x").as_float(), p.attribute("y").as_float());
    return out;
}

float distanceToLine(const Point& p, const Line& line) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Point d = line[i + 1] - line[i];
        const float len2 = d.x * d.x + d.y * d.y;
        const float t = len2 > 0 ? std::clamp(((p - line[i]).x * d.x + (p - line[i]).y * d.y) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, (p - (line[i] + d * t)).length());
    }
    return best;
}

// The main lanes of the level's ground routes, in full-size units.
std::vector<Line> groundLanes(int level) {
    std::string xml;
    EXPECT_TRUE(FileUtils::getInstance()->getStringFromFile("ini/maps/map" + std::to_string(level) + ".xml", xml));
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << level;
    std::vector<Line> mains;
    for (pugi::xml_node route : doc.child("map").child("routes").children("route"))
        if (std::string(route.attribute("type").as_string()) != "fly") mains.push_back(points(route.child("main")));
    return mains;
}

struct Measure {
    std::vector<float> contrasts;
    float percentile(float share) const {
        std::vector<float> v = contrasts;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.f : v[std::min(v.size() - 1, size_t(share * float(v.size())))];
    }
};

}  // namespace

class LaneContrastTest : public support_test::ScreenFixture {
protected:
    // The level's ground at scale s drawn as the battle draws it, and its lanes measured on it.
    Measure measure(int level, float s) {
        FileUtils::getInstance()->setSearchPaths(s < 1.f ? std::vector<std::string>{"low"} : std::vector<std::string>{});
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        Sprite* ground = ImageManager::sprite("images/maps/map" + std::to_string(level + 1) + ".jpg");
        ground->setAnchorPoint(Vec2(0, 0));
        scene->addChild(ground);
        frames(1);
        const Picture picture = Picture::ofRunningScene();
        const Size size = ground->getContentSize();
        director()->reset();

        const std::vector<Line> mains = groundLanes(level);
        Measure m;
        const float cell = 3.f;   // each sample is the mean of a small square, beyond tufts and specks
        auto sample = [&](const Point& p) {
            return picture.mean(Rect(p.x * s - cell, p.y * s - cell, 2 * cell, 2 * cell));
        };
        auto onField = [&](const Point& p) {
            return p.x * s > cell + 2 && p.y * s > cell + 2 && p.x * s < size.width - cell - 2 && p.y * s < size.height - cell - 2;
        };
        for (const Line& main : mains)
            for (size_t i = 0; i + 1 < main.size(); ++i) {
                const Point d = main[i + 1] - main[i];
                const float len = d.length();
                if (len <= 0) continue;
                const Point along = d * (1.f / len), normal(-along.y, along.x);
                for (float t = 0; t < len; t += 16.f) {
                    const Point p = main[i] + along * t;
                    if (!onField(p)) continue;
                    Colour road;
                    for (float o : {-10.f, 0.f, 10.f}) {
                        const Colour c = sample(p + normal * o);
                        road.r += c.r / 3, road.g += c.g / 3, road.b += c.b / 3;
                    }
                    for (float side : {-1.f, 1.f}) {
                        const Point q = p + normal * (side * kBeside);
                        if (!onField(q)) continue;
                        bool clear = true;
                        for (const Line& other : mains) clear = clear && distanceToLine(q, other) > kBeside - 0.5f;
                        if (clear) m.contrasts.push_back(deltaE(road, sample(q)));
                    }
                }
            }
        return m;
    }
};

TEST_F(LaneContrastTest, EveryLevelsLanesStandOutFromItsGroundAtBothSizes) {
    std::ostringstream table;
    for (float s : {1.f, 0.5f})
        for (int level = 0; level < kLevelCount; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + (s < 1.f ? " half size" : " full size"));
            const Measure m = measure(level, s);
            ASSERT_GT(m.contrasts.size(), 40u) << "enough of the road measured";
            const float weak = m.percentile(0.1f), typical = m.percentile(0.5f);
            table << "level " << level << (s < 1.f ? " half" : " full") << ": 10% " << weak << ", median " << typical
                  << " (" << m.contrasts.size() << " stations)\n";
            EXPECT_GE(weak, kWeak) << "one station in ten or more barely shows";
            EXPECT_GE(typical, kTypical);
        }
    std::printf("%s", table.str().c_str());
}

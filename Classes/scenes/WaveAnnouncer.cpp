/*
 * Announces a coming wave with chevrons that pop up along a route and pulsing creep icons at its
 * entry. createRoutesMarkers takes positions and headings from pointsAlong, and its markers remove
 * themselves when their action ends. The icons from createIconForWave pulse without end, so they
 * stay until removeIconsForWave finds them by their tag. Nothing else links the two calls.
 */
#include "scenes/WaveAnnouncer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Actions.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

// Markers go along at most this much of a route (design units, many times any field).
constexpr float kMaxMarkerLength = 200000.f;

const std::string kIconInfantry = "v infantry.png";
const std::string kIconTank = "v tank.png";
// createIconForWave tells air from ground by comparing a frame with this one, so an air kind
// mapped to another frame would count as ground.
const std::string kIconAir = "v rotorplane.png";
const std::string kIconCar = "v car.png";

const char* routeTypeText(RouteType type) {
    switch (type) {
        case RouteType::fly: return "fly";
        case RouteType::mix: return "mix";
        default: return "normal";
    }
}

}  // namespace

std::string WaveAnnouncer::iconFrame(const std::string& creepName) {
    static const std::map<std::string, std::string> icons = {
        {"infantry", kIconInfantry}, {"infantrysecond", kIconInfantry}, {"marine", kIconInfantry}, {"beret", kIconInfantry},
        {"tech", kIconTank},         {"tank", kIconTank},               {"tank0", kIconTank},      {"tank1", kIconTank},
        {"tank2", kIconTank},        {"sky", kIconAir},                 {"rotorplane0", kIconAir}, {"rotorplane1", kIconAir},
        {"rotorplane2", kIconAir},   {"plane", kIconAir},               {"car", kIconCar},         {"car0", kIconCar},
        {"car1", kIconCar},          {"car2", kIconCar},
    };
    auto it = icons.find(creepName);
    return it == icons.end() ? std::string() : it->second;
}

// The distance to the next point carries over a corner instead of restarting there. For the route
// (0,0), (100,0), (100,50) and a step of 60, the points lie at 60 and 120 along it: (60,0) and
// (100,20). Both lists grow together, so headings[i] belongs to points[i].
std::vector<Point> WaveAnnouncer::pointsAlong(const Route& route, float step, std::vector<float>* headings) {
    std::vector<Point> points;
    if (headings) headings->clear();
    // The negated comparison refuses a NaN step too; with a step of zero the inner loop would not
    // end.
    if (route.size() < 2 || !(step > 0.f) || !std::isfinite(step)) return points;
    float walked = 0.f;          // arc length at the start of the current segment
    float next = step;           // arc length of the next point
    for (size_t i = 1; i < route.size(); ++i) {
        const Point a = route[i - 1];
        const Point b = route[i];
        const float length = a.distance(b);
        // A route far off the field (or a point at infinity) has no markers to show: once the
        // step is below the float's resolution at that length the count would never move on.
        if (!std::isfinite(length) || !std::isfinite(walked + length) || walked + length > kMaxMarkerLength) break;
        // Points on this segment; the end of the last segment (the whole length) gets none.
        while (next < walked + length) {
            // No division by zero here: next is at least walked when a segment begins, so a
            // segment of zero length does not enter the loop.
            points.push_back(a + (b - a) * ((next - walked) / length));
            if (headings) headings->push_back(getDirectionByVector(b - a));
            next += step;
        }
        walked += length;
    }
    return points;
}

void WaveAnnouncer::createRoutesMarkers(Node* objectLayer, const Route& route, RouteType type) {
    if (route.empty()) return;
    const float s = DesignScale;
    const std::string& frame = type == RouteType::normal ? kPathIconRouteMarkerYellow : kPathIconRouteMarkerBlue;
    std::vector<float> headings;
    const std::vector<Point> points = pointsAlong(route, 50.f * s, &headings);
    // At a scale of 1, 20 markers start 0.2 s apart, the first after 0.2 s and the last after 4 s.
    // The empty case avoids dividing by zero.
    const float interval = points.empty() ? 0.f : 4.f * s / static_cast<float>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Sprite* marker = ImageManager::sprite(frame);
        marker->setPosition(points[i]);
        marker->setRotation(headings[i]);   // the chevrons point the way the creeps will come
        marker->setScale(0.f);
        marker->runAction(Sequence::create({
            DelayTime::create(static_cast<float>(i + 1) * interval),
            EaseBackOut::create(ScaleTo::create(0.4f, 1.f)),
            DelayTime::create(0.2f),
            EaseBackIn::create(ScaleTo::create(0.4f, 0.f)),
            RemoveSelf::create(),
        }));
        objectLayer->addChild(marker, kZMarker);
    }
}

// Air kinds are dropped on a normal route and ground kinds on a fly route, while a mix route keeps
// both. On a normal route tank, tank0 and plane leave a single tank icon.
void WaveAnnouncer::createIconForWave(Node* interfaceNode, const Route& route, RouteType type,
                                      const std::vector<std::string>& creepNames) {
    std::vector<std::string> kept;
    for (const std::string& name : creepNames) {
        const std::string frame = iconFrame(name);
        if (frame.empty()) continue;
        Log::verbose("%s %s", frame.c_str(), routeTypeText(type));
        const bool air = frame == kIconAir;
        if (type == RouteType::normal && air) continue;
        if (type == RouteType::fly && !air) continue;
        if (std::find(kept.begin(), kept.end(), frame) == kept.end()) kept.push_back(frame);
    }

    // front() below needs at least one point, so callers must not pass an empty route here,
    // although createRoutesMarkers accepts one.
    ML_ASSERT(route.empty() == false);
    const float s = DesignScale;
    const Point c(std::min(std::max(route.front().x, 75.f), kFieldWidth * s - 75.f),
                  std::min(std::max(route.front().y, 75.f), designHeight() - 75.f));

    std::vector<Point> points;
    computePointsByRadius(points, 40.f, static_cast<unsigned>(kept.size()), 0.f);
    for (size_t i = 0; i < kept.size() && i < points.size(); ++i) {
        Sprite* sprite = ImageManager::sprite(kPlistCreep + kept[i]);
        ML_ASSERT(sprite);
        sprite->setPosition(c + points[i]);
        sprite->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.f)})));
        interfaceNode->addChild(sprite, kZIcon, kTagIcon);
    }
}

void WaveAnnouncer::removeIconsForWave(Node* interfaceNode) {
    // Removing a child changes the list being walked, so the icons are collected first.
    std::vector<Node*> icons;
    for (Node* child : interfaceNode->getChildren())
        if (child->getTag() == kTagIcon) icons.push_back(child);
    for (Node* icon : icons) interfaceNode->removeChild(icon);
}

#pragma once
// The announcement of a coming wave: markers that run along each route it takes, and icons of the
// kinds of creeps it sends, pulsing at the route's entry until the wave starts.

#include <string>
#include <vector>

#include "game/TripleRoute.h"
#include "platform/Node.h"
#include "support/support.h"

class WaveAnnouncer {
public:
    static constexpr int kZMarker = 99999;   // in the object layer
    static constexpr int kZIcon = 999;       // in the interface node
    static constexpr int kTagIcon = 515;

    // Chevron markers every 50·s along the route, each turned the way the route runs there,
    // popping up one after the other from its start in 4·s seconds in all; yellow for a ground
    // route, blue for air and mixed ones.
    static void createRoutesMarkers(platform::Node* objectLayer, const Route& route, RouteType type);
    // The distinct icons of the named creep kinds that this route carries, on a circle around the
    // route's entry (kept inside the field), in the interface node.
    static void createIconForWave(platform::Node* interfaceNode, const Route& route, RouteType type,
                                  const std::vector<std::string>& creepNames);
    // Takes every wave icon away.
    static void removeIconsForWave(platform::Node* interfaceNode);

    // The points of the route's polyline at every positive multiple of `step` of its arc length
    // that is shorter than the whole route; `headings`, when given, gets the rotation (degrees,
    // clockwise from +x) of the segment each point lies on.
    static std::vector<Point> pointsAlong(const Route& route, float step, std::vector<float>* headings = nullptr);
    // The icon frame (in the creep sheet) of a creep kind, or "" for a kind without one.
    static std::string iconFrame(const std::string& creepName);
};

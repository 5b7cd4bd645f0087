#pragma once
// Routes of a level: the lanes a unit walks, and the three parallel lanes of one road or flight path.

#include <cstdint>
#include <string>
#include <vector>

#include "support/support.h"

// An ordered list of points, walked from the first to the last.
using Route = std::vector<Point>;

// Which units a route carries. `mix` appears only in waves, meaning both kinds.
enum class RouteType : int32_t { normal = 0, fly = 1, mix = 2 };

// The lane of a route a unit is given.
enum class RouteSubType : int32_t { random = -1, main = 0, left = 1, right = 2 };

// One route of the level with its middle lane and the two lanes beside it.
struct TripleRoute {
    RouteType type = RouteType::normal;
    Route main;
    Route left;
    Route right;
};

// "fly" → fly, "mix" → mix, "normal" or "" → normal; any other text is a data error.
RouteType strToRouteType(const std::string& text);
// "" or "random" → random, "main", "left", "right"; any other text is a data error.
RouteSubType strToRouteSubType(const std::string& text);

// Where a unit walking `route` from its first point first comes within `radius` of `centre`: that
// point and the length walked to it. False when the route never comes that near.
bool firstPointWithin(const Route& route, const Point& centre, float radius, Point& at, float& walked);

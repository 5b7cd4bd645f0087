/*
 * Turns the route words of level data into enums, and walks a route leg by leg to find where it
 * first enters a circle.
 */
#include "game/TripleRoute.h"

#include <cmath>

RouteType strToRouteType(const std::string& text) {
    if (text == "fly") return RouteType::fly;
    if (text == "mix") return RouteType::mix;
    ML_ASSERT(text.empty() || text == "normal");
    return RouteType::normal;
}

RouteSubType strToRouteSubType(const std::string& text) {
    if (text == "main") return RouteSubType::main;
    if (text == "left") return RouteSubType::left;
    if (text == "right") return RouteSubType::right;
    ML_ASSERT(text.empty() || text == "random");
    return RouteSubType::random;
}

bool firstPointWithin(const Route& route, const Point& centre, float radius, Point& at, float& walked) {
    const float r2 = radius * radius;
    float length = 0;
    for (size_t i = 0; i < route.size(); ++i) {
        const Point from = route[i];
        const Point off = from - centre;
        if (off.lengthSquared() <= r2) {
            at = from;
            walked = length;
            return true;
        }
        if (i + 1 == route.size()) break;
        // The leg from here to the next point enters the circle at the smaller root t in [0, 1] of
        // |off + t·leg|² = r².
        const Point leg = route[i + 1] - from;
        const float a = leg.lengthSquared();
        const float b = 2 * (leg.x * off.x + leg.y * off.y);
        const float c = off.lengthSquared() - r2;
        const float disc = b * b - 4 * a * c;
        // A repeated point gives a leg of length 0, which would divide by zero. For a leg from
        // (0,0) to (10,0), centre (6,0) and radius 2: a = 100, b = -120, c = 32, disc = 1600, so t
        // = 0.4 and the entry is (4,0).
        if (a > 0 && disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / (2 * a);
            if (t >= 0 && t <= 1) {
                at = from + leg * t;
                walked = length + std::sqrt(a) * t;
                return true;
            }
        }
        length += std::sqrt(a);
    }
    // An empty route ends here too; `at` and `walked` keep the caller's values.
    return false;
}

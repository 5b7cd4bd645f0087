/*
 * Turns level file words into route enums by exact match, so "Fly" is not fly.
 */
#include "game/TripleRoute.h"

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
    // Should execution go on past the assert, an unknown word counts as random.
    ML_ASSERT(text.empty() || text == "random");
    return RouteSubType::random;
}

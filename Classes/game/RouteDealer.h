#pragma once
// Deals the routes and lanes of the creeps a wave lets take any. Drawn for each creep on its own, a
// wave of six tanks went down one road at one seed and split three and three at the next, and a
// fixed defence won or lost by the seed. Instead, over each wave, every kind of creep takes the
// routes open to it from a shuffled deck: drawn in turn, shuffled afresh (from the game stream)
// once used up, so that each route gets its share and only the order and the odd ones out are
// left to chance. On each route a kind walks the three lanes in turn — middle, left, right — with
// nothing drawn: which lane a creep takes only moves it a little, yet drawn it changed which
// towers reach it often enough to swing a battle. A new wave starts with new decks.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/TripleRoute.h"

class Random;

class RouteDealer {
public:
    // The route decks are shuffled with `random` (the board's: the game stream).
    explicit RouteDealer(Random& random) : m_random(random) {}

    // Every deck starts afresh (a new wave, a new battle).
    void startWave();
    // The route position, below `routes`, for the next creep of kind `kind` that may take any
    // route of its kind (0 for no routes).
    int dealRoute(const std::string& kind, unsigned routes);
    // The lane (main, left or right) for the next creep of kind `kind` that may take any lane of
    // the route at `route`.
    RouteSubType dealLane(const std::string& kind, int route);

private:
    struct Deck {
        std::vector<int> cards;
        size_t next = 0;
    };

    Random& m_random;
    std::map<std::string, Deck> m_routes;
    // Lanes dealt so far to each kind on each route in this wave.
    std::map<std::pair<std::string, int>, unsigned> m_lanes;
};

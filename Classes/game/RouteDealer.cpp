/*
 * Deals routes from a shuffled deck per kind and lanes from a counter per kind and route; both
 * live in maps that startWave empties.
 */
#include "game/RouteDealer.h"

#include "support/Random.h"

void RouteDealer::startWave() {
    m_routes.clear();
    m_lanes.clear();
}

int RouteDealer::dealRoute(const std::string& kind, unsigned routes) {
    if (routes == 0) return 0;
    Deck& deck = m_routes[kind];
    // A deck the map has just made is empty, so it is filled here too; another route count
    // rebuilds even a half-dealt one.
    if (deck.next >= deck.cards.size() || deck.cards.size() != routes) {
        deck.cards.resize(routes);
        for (unsigned i = 0; i < routes; ++i) deck.cards[i] = static_cast<int>(i);
        // Fisher-Yates: every order equally likely.
        for (unsigned i = routes - 1; i > 0; --i) {
            const unsigned j = static_cast<unsigned>(m_random.below(static_cast<long>(i) + 1));
            std::swap(deck.cards[i], deck.cards[j]);
        }
        deck.next = 0;
    }
    return deck.cards[deck.next++];
}

RouteSubType RouteDealer::dealLane(const std::string& kind, int route) {
    static constexpr RouteSubType kTurn[3] = {RouteSubType::main, RouteSubType::left, RouteSubType::right};
    return kTurn[m_lanes[{kind, route}]++ % 3];
}

// The dealer of open routes and lanes: shares per wave and kind, fresh decks each wave, the same
// deal for the same seed and different deals across seeds.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/RouteDealer.h"
#include "support/Random.h"

namespace {

std::vector<int> dealRoutes(RouteDealer& dealer, const std::string& kind, unsigned routes, int count) {
    std::vector<int> dealt;
    for (int i = 0; i < count; ++i) dealt.push_back(dealer.dealRoute(kind, routes));
    return dealt;
}

}  // namespace

TEST(RouteDealerTest, EachRunOfAsManyCreepsAsRoutesTakesEveryRouteOnce) {
    for (unsigned routes : {1u, 2u, 3u, 5u}) {
        SCOPED_TRACE(routes);
        Random random(42);
        RouteDealer dealer(random);
        const std::vector<int> dealt = dealRoutes(dealer, "tank0", routes, int(routes) * 4);
        for (unsigned run = 0; run < 4; ++run) {
            std::set<int> seen(dealt.begin() + run * routes, dealt.begin() + (run + 1) * routes);
            EXPECT_EQ(seen.size(), routes) << "run " << run;
            EXPECT_GE(*seen.begin(), 0);
            EXPECT_LT(*seen.rbegin(), int(routes));
        }
    }
    Random random(1);
    RouteDealer dealer(random);
    EXPECT_EQ(dealer.dealRoute("car0", 0), 0) << "no route of the kind";
}

TEST(RouteDealerTest, KindsAreDealtApartAndANewWaveStartsWithFullDecks) {
    Random random(5);
    RouteDealer dealer(random);
    // Cars and tanks come mixed: each kind still gets both roads in each pair of its own.
    std::vector<int> cars, tanks;
    for (int i = 0; i < 6; ++i) {
        cars.push_back(dealer.dealRoute("car0", 2));
        tanks.push_back(dealer.dealRoute("tank0", 2));
        if (i % 2) {
            EXPECT_NE(cars[i], cars[i - 1]);
            EXPECT_NE(tanks[i], tanks[i - 1]);
        }
    }
    // A wave of three on two roads sends two down one of them; the next wave's first pair is a
    // pair again, whatever the last wave left in the deck.
    for (int wave = 0; wave < 20; ++wave) {
        dealer.startWave();
        const std::vector<int> dealt = dealRoutes(dealer, "car0", 2, 3);
        EXPECT_NE(dealt[0], dealt[1]) << "wave " << wave;
    }
}

TEST(RouteDealerTest, LanesGoMiddleLeftRightInTurnForEachKindOnEachRoute) {
    Random random(3);
    const long before = Random(3).next();
    RouteDealer dealer(random);
    const RouteSubType turn[] = {RouteSubType::main, RouteSubType::left, RouteSubType::right};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dealer.dealLane("marine", 0), turn[i % 3]) << i;
        EXPECT_EQ(dealer.dealLane("marine", 1), turn[i % 3]) << "each route its own turn";
        if (i == 3) {
            EXPECT_EQ(dealer.dealLane("car1", 0), RouteSubType::main) << "each kind its own turn";
        }
    }
    EXPECT_EQ(random.next(), before) << "lanes draw nothing from the stream";
    dealer.startWave();
    EXPECT_EQ(dealer.dealLane("marine", 0), RouteSubType::main);
}

TEST(RouteDealerTest, TheDealIsTheSeedsAndSeedsDealDifferently) {
    auto deal = [](long seed) {
        Random random(seed);
        RouteDealer dealer(random);
        std::vector<int> dealt;
        for (int wave = 0; wave < 4; ++wave) {
            dealer.startWave();
            for (int i = 0; i < 6; ++i) dealt.push_back(dealer.dealRoute("infantry", 3));
        }
        return dealt;
    };
    EXPECT_EQ(deal(9), deal(9));
    // Seeds next to each other, whose low bits barely differ, still deal each first route about
    // as often (a third of 300 each).
    std::set<std::vector<int>> deals;
    int first[3] = {};
    for (long seed = 1; seed <= 300; ++seed) {
        const std::vector<int> dealt = deal(seed);
        deals.insert(dealt);
        ++first[dealt[0]];
    }
    EXPECT_GT(deals.size(), 250u);
    for (int n : first) EXPECT_NEAR(n, 100, 30);
}

// A whole run of the program that builds and upgrades a tower from an input script.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "HeadlessRun.h"
#include "game/mlTowersInfo.h"

TEST(BuildAndUpgradeRun, AScriptedRunBuildsAnAckAckAndRaisesItToLevelTwo) {
    const std::string dir = headless_run::freshDir("menus-run");
    const std::string script = std::string(ISLE_SOURCE_DIR) + "/tests/scenarios/build-upgrade.txt";
    const headless_run::Result run = headless_run::run(
        "--level 0 --input '" + script + "' --frames 360 --screenshot '" + dir + "/last.png' --report -", dir);
    ASSERT_EQ(run.status, 0) << run.err;

    const nlohmann::json report = headless_run::report(run);
    ASSERT_FALSE(report.is_discarded()) << run.out;
    ASSERT_EQ(report["towers"].size(), 1u) << run.out;
    EXPECT_EQ(report["towers"][0]["kind"], "ackack");
    EXPECT_EQ(report["towers"][0]["level"], 2);
    EXPECT_EQ(report["towers"][0]["x"], 276);
    EXPECT_EQ(report["towers"][0]["y"], 420);
    // The level's 300 less the gun and its second level; no wave has come yet.
    mlTowersInfo prices;
    ASSERT_TRUE(prices.load(std::string(ISLE_SOURCE_RESOURCES) + "/ini/towers.xml"));
    EXPECT_EQ(report["money"], 300 - int(prices.getCost("ackack", 1)) - int(prices.getCost("ackack", 2)));
}

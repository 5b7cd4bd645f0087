#pragma once
// What the build-menu and tower-menu tests share: the battle scene's fixture with the menus' own
// level (tests/data/menus/ini/maps/map920.xml) in front of the scenario levels and the game's
// files, taps on menu buttons where the player would put a finger, and the money counter.

#include <gtest/gtest.h>

#include <string>

#include "BattleSceneFixture.h"
#include "game/mlTower.h"
#include "game/mlTowersInfo.h"
#include "platform/FileUtils.h"
#include "platform/MenuItem.h"
#include "scenes/MenuCreateTower.h"
#include "scenes/MenuInfoTower.h"

namespace menus_test {

using namespace battle_test;

// Two tower places, the tesla left out, 1000 money and no waves.
constexpr int kMenusField = 920;
const Point kPlaceA(400, 400), kPlaceB(700, 300);
const Point kGround(500, 600);

class TowerMenusFixture : public BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        platform::FileUtils::getInstance()->setSearchPaths(
            {std::string(ISLE_TEST_DATA) + "/menus/", std::string(ISLE_TEST_DATA) + "/scenarios/"});
    }

    // The menus' field, started by a first tap on empty ground.
    GameGS* start(int level = kMenusField) {
        GameGS* battle = startBattle(level);
        frames(1);
        return battle;
    }

    static GameGS* battle() { return GameGS::getInstance(); }
    static GameBoard* board() { return battle()->getGameBoard(); }
    static MenuCreateTower* buildMenu() { return battle()->getMenuCreateTower(); }
    static MenuInfoTower* towerMenu() { return battle()->getMenuInfoTower(); }
    static mlTowersInfo* catalogue() { return mlTowersInfo::shared(); }

    static int money() { return counters()->getMoney(kScoreMoney); }
    static void setMoney(int value) { counters()->setMoney(kScoreMoney, value, false); }

    // A finger on the middle of the button.
    static void tapButton(platform::MenuItem* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->getParent(), nullptr);
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    // Whether the build menu shows the kind's buyable look (and hides the unavailable one).
    static bool buyable(const std::string& kind) {
        platform::MenuItem* buy = buildMenu()->getTowerButton(kind);
        platform::MenuItem* refuse = buildMenu()->getTowerButton(kind + MenuCreateTower::kUnavailable);
        EXPECT_NE(buy->isVisible(), refuse->isVisible()) << kind;
        return buy->isVisible();
    }

    // Selects the place, builds the kind through its button and lets the frame after pass.
    static mlTower* build(const Point& place, const std::string& kind) {
        tap(place);
        frames(1);
        const size_t before = board()->getTowers().size();
        tapButton(buildMenu()->getTowerButton(kind));
        frames(1);
        if (board()->getTowers().size() != before + 1) return nullptr;
        return board()->getTowers().back();
    }
    // Taps the tower and waits until its menu has popped in.
    static void openMenu(mlTower* tower) {
        tap(tower->getPosition());
        frames(15);
    }
};

}  // namespace menus_test

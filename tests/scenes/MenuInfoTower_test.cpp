// The tower menu in the real battle scene: where it opens, its prices, the upgrade button by money
// and level, the two-tap sale, closing, the first level without selling, undo and targeting.

#include <gtest/gtest.h>

#include <string>

#include "TowerMenusFixture.h"
#include "scenes/TutorialManager.h"
#include "support/Language.h"

using namespace menus_test;

namespace {

class MenuInfoTowerTest : public TowerMenusFixture {
protected:
    static platform::MenuItemSprite* button(int index) { return towerMenu()->getButton(index); }
    static bool shown(int index) { return button(index)->isVisible(); }
    // The menu is on the screen and has finished popping in.
    static bool isOpen() { return towerMenu()->getParent() != nullptr && !battle()->getEnabled(); }
};

}  // namespace

TEST_F(MenuInfoTowerTest, OpensAroundTheTowerWithItsPricesAndRangeAndClosesOnATapElsewhere) {
    start();
    mlTower* tower = build(kPlaceA, "ackack");
    ASSERT_NE(tower, nullptr);
    openMenu(tower);
    MenuInfoTower* menu = towerMenu();
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(menu->getParent(), battle()->getInterfaceNode());
    EXPECT_EQ(menu->getObject(), tower);
    EXPECT_EQ(menu->getPosition(), kPlaceA);
    EXPECT_TRUE(tower->getDrawRadiusDamage());

    // The ring: upgrade on top, sell below, the background in the middle; prices in the buttons.
    const struct {
        int button;
        Point at;
    } ring[] = {{MenuInfoTower::kUpgrade, {0, 92}}, {MenuInfoTower::kUpgradeDimmed, {0, 92}},
                {MenuInfoTower::kSell, {0, -92}},   {MenuInfoTower::kSellConfirm, {0, -92}},
                {MenuInfoTower::kFlag, {92, 0}},    {MenuInfoTower::kBackground, {0, 0}}};
    for (const auto& r : ring) EXPECT_LT(button(r.button)->getPosition().distance(r.at), 1e-3f) << r.button;
    const std::string upgrade = std::to_string(catalogue()->getCost("ackack", 2));
    EXPECT_EQ(menu->getUpgradeLabel()->getString(), upgrade);
    EXPECT_EQ(menu->getUpgradeDimmedLabel()->getString(), upgrade);
    EXPECT_EQ(menu->getUpgradeDimmedLabel()->getOpacity(), 128);
    EXPECT_EQ(menu->getSellLabel()->getString(), std::to_string(catalogue()->getSellCost("ackack", 1)));
    EXPECT_TRUE(shown(MenuInfoTower::kUpgrade));
    EXPECT_FALSE(shown(MenuInfoTower::kUpgradeDimmed));
    EXPECT_TRUE(shown(MenuInfoTower::kSell));
    EXPECT_FALSE(shown(MenuInfoTower::kSellConfirm));
    EXPECT_FALSE(shown(MenuInfoTower::kFlag));
    for (int i = 0; i < MenuInfoTower::kButtonCount; ++i) EXPECT_FLOAT_EQ(button(i)->getScale(), 1.f) << i;

    // A tap on the field closes it; the field takes taps again once it is gone.
    tap(kGround);
    EXPECT_NE(menu->getParent(), nullptr);
    frames(10);
    EXPECT_EQ(menu->getParent(), nullptr);
    EXPECT_TRUE(battle()->getEnabled());
    EXPECT_FALSE(tower->getDrawRadiusDamage());
    tap(kPlaceB);
    EXPECT_NE(battle()->getSelectedTowerPlaces(), nullptr);
}

TEST_F(MenuInfoTowerTest, TheMenuStaysInsideTheFieldsCorners) {
    start();
    struct Case {
        Point tower, menu;
    } cases[] = {
        {{10, 10}, {150, 200}},
        {{900, 600}, {875, 550}},
        {{500, 400}, {500, 400}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(battle()->addTowerPlace(c.tower), nullptr);
        mlTower* tower = build(c.tower, "laser");
        ASSERT_NE(tower, nullptr);
        openMenu(tower);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(towerMenu()->getPosition(), c.menu);
        tap(kGround);
        frames(10);
    }
}

TEST_F(MenuInfoTowerTest, TheUpgradeButtonFollowsTheMoneyAndGoesAtTheHighestLevel) {
    start();
    mlTower* tower = build(kPlaceA, "ackack");
    ASSERT_NE(tower, nullptr);
    const int next = int(catalogue()->getCost("ackack", 2));
    struct Case {
        const char* what;
        int money;
        int maxLevel;
        bool upgrade, dimmed;
    } cases[] = {
        {"money for the next level", next, 5, true, false},
        {"one less", next - 1, 5, false, true},
        {"at the highest level", 100000, 1, false, false},
    };
    for (const Case& c : cases) {
        setMoney(c.money);
        tower->setMaxLevel(c.maxLevel);
        openMenu(tower);
        ASSERT_TRUE(isOpen()) << c.what;
        EXPECT_EQ(shown(MenuInfoTower::kUpgrade), c.upgrade) << c.what;
        EXPECT_EQ(shown(MenuInfoTower::kUpgradeDimmed), c.dimmed) << c.what;
        tap(kGround);
        frames(10);
    }

    // The money changing while the menu is open changes the button on the next frame.
    tower->setMaxLevel(5);
    setMoney(0);
    openMenu(tower);
    EXPECT_TRUE(shown(MenuInfoTower::kUpgradeDimmed));
    setMoney(next);
    frames(1);
    EXPECT_TRUE(shown(MenuInfoTower::kUpgrade));
    EXPECT_FALSE(shown(MenuInfoTower::kUpgradeDimmed));
}

TEST_F(MenuInfoTowerTest, UpgradingPaysTheNextLevelAndAShortPurseOnlyClosesTheMenu) {
    start();
    mlTower* tower = build(kPlaceA, "ackack");
    ASSERT_NE(tower, nullptr);
    const int next = int(catalogue()->getCost("ackack", 2));
    const int spent = board()->getResults().spent;

    // Short of money: the dimmed button closes the menu and changes nothing.
    setMoney(next - 1);
    openMenu(tower);
    tapButton(button(MenuInfoTower::kUpgradeDimmed));
    EXPECT_EQ(tower->getLevel(), 1);
    EXPECT_EQ(money(), next - 1);
    frames(10);
    EXPECT_EQ(towerMenu()->getParent(), nullptr);
    EXPECT_TRUE(battle()->getEnabled());

    setMoney(next + 5);
    openMenu(tower);
    tapButton(button(MenuInfoTower::kUpgrade));
    EXPECT_EQ(tower->getLevel(), 2);
    EXPECT_EQ(money(), 5);
    EXPECT_EQ(board()->getResults().spent, spent + next);
    frames(10);
    EXPECT_EQ(towerMenu()->getParent(), nullptr);

    // Reopened, it asks the price of level 3.
    openMenu(tower);
    EXPECT_EQ(towerMenu()->getUpgradeLabel()->getString(), std::to_string(catalogue()->getCost("ackack", 3)));
}

TEST_F(MenuInfoTowerTest, SellingTakesTwoTapsAndClosingForgetsTheFirst) {
    start();
    mlTower* tower = build(kPlaceA, "flaregun");
    ASSERT_NE(tower, nullptr);
    const int before = money();
    const int refund = int(catalogue()->getSellCost("flaregun", 1));

    // One tap on sell offers the confirmation; closing and reopening offers sell again.
    openMenu(tower);
    tapButton(button(MenuInfoTower::kSell));
    EXPECT_FALSE(shown(MenuInfoTower::kSell));
    EXPECT_TRUE(shown(MenuInfoTower::kSellConfirm));
    EXPECT_EQ(board()->getTowers().size(), 1u);
    tapButton(button(MenuInfoTower::kBackground));
    frames(10);
    EXPECT_EQ(towerMenu()->getParent(), nullptr);
    openMenu(tower);
    EXPECT_TRUE(shown(MenuInfoTower::kSell));
    EXPECT_FALSE(shown(MenuInfoTower::kSellConfirm));

    tapButton(button(MenuInfoTower::kSell));
    frames(10);   // the confirmation grows in
    tapButton(button(MenuInfoTower::kSellConfirm));
    EXPECT_TRUE(board()->getTowers().empty());
    EXPECT_EQ(money(), before + refund);
    EXPECT_EQ(towerMenu()->getObject(), nullptr);
    frames(10);
    EXPECT_EQ(towerMenu()->getParent(), nullptr);
    EXPECT_TRUE(battle()->getEnabled());
    // The place is back and can be built on again.
    ASSERT_EQ(battle()->getTowerPlaces().size(), 2u);
    EXPECT_NE(build(kPlaceA, "ackack"), nullptr);
}

TEST_F(MenuInfoTowerTest, ATapThatCutsThePopInShortLeavesNoButtonDead) {
    start();
    mlTower* tower = build(kPlaceA, "ackack");
    ASSERT_NE(tower, nullptr);
    // Closed again two frames after it opened, before any button had finished popping in.
    tap(tower->getPosition());
    frames(2);
    tap(kGround);
    frames(10);
    ASSERT_EQ(towerMenu()->getParent(), nullptr);
    for (int i = 0; i < MenuInfoTower::kButtonCount; ++i) EXPECT_TRUE(button(i)->isEnabled()) << i;

    openMenu(tower);
    tapButton(button(MenuInfoTower::kUpgrade));
    EXPECT_EQ(tower->getLevel(), 2);
}

TEST_F(MenuInfoTowerTest, TheFirstLevelHasNoSellButton) {
    TutorialManager::install();
    start(0);
    tap(Point(276, 420));
    frames(45);
    mlTower* tower = build(Point(276, 420), "ackack");
    ASSERT_NE(tower, nullptr);
    openMenu(tower);
    ASSERT_TRUE(isOpen());
    EXPECT_TRUE(towerMenu()->isSellDisabled());
    EXPECT_FALSE(shown(MenuInfoTower::kSell));
    EXPECT_FALSE(shown(MenuInfoTower::kSellConfirm));
}

TEST_F(MenuInfoTowerTest, UndoAndTargetingAreTheRingsSideButtonsAndFingerSized) {
    start();
    const int before = money();
    mlTower* tower = build(kPlaceA, "ackack");
    ASSERT_NE(tower, nullptr);
    openMenu(tower);
    // Left and right of the ring, each a box a finger finds on a phone (44 CSS px of a 667 px wide
    // screen: about 90 design units).
    for (int index : {MenuInfoTower::kUndo, MenuInfoTower::kTarget}) {
        SCOPED_TRACE(index);
        platform::MenuItemSprite* b = button(index);
        ASSERT_TRUE(b->isVisible());
        EXPECT_GE(b->getContentSize().width, 90.f);
        EXPECT_GE(b->getContentSize().height, 90.f);
    }
    EXPECT_LT(button(MenuInfoTower::kUndo)->getPositionX(), 0.f);
    EXPECT_GT(button(MenuInfoTower::kTarget)->getPositionX(), 0.f);

    // Targeting steps on and stays open, naming the choice.
    EXPECT_EQ(towerMenu()->getTargetLabel()->getString(), text("target_first"));
    tapButton(button(MenuInfoTower::kTarget));
    EXPECT_EQ(tower->getTargetMode(), TargetMode::last);
    EXPECT_EQ(towerMenu()->getTargetLabel()->getString(), text("target_last"));
    EXPECT_NE(towerMenu()->getParent(), nullptr);

    // Undo gives the whole price back and the place again.
    tapButton(button(MenuInfoTower::kUndo));
    frames(15);   // the menu closes
    EXPECT_TRUE(board()->getTowers().empty());
    EXPECT_EQ(money(), before);
    ASSERT_NE(build(kPlaceA, "ackack"), nullptr) << "the place is free again";

    // Past its five seconds the button is gone.
    frames(int(5.2f * 45));
    openMenu(board()->getTowers().back());
    EXPECT_FALSE(button(MenuInfoTower::kUndo)->isVisible());
}

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutFit.h"
#include "MapFixture.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/LabelBMFont.h"
#include "platform/MenuItemSprite.h"
#include "game/mlTower.h"
#include "scenes/GameGS.h"
#include "scenes/DifficultyChoice.h"
#include "scenes/GameMenu.h"
#include "scenes/GarageIndicator.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/TowerInfo.h"
#include "support/Difficulty.h"
#include "support/Language.h"
#include "support/UserData.h"

using namespace platform;
using map_test::MapFixture;

namespace {

class GarageTest : public MapFixture {
protected:
    // The garage opened from the map's "Garage" button, on its own.
    Garage2* openGarage() {
        director()->pushScene(Garage2::createScene(nullptr, "ignored"));
        frames(1);
        return runningLayer<Garage2>();
    }
    // The garage the map's first location opens, with its battle waiting behind it.
    Garage2* openGarageBeforeFirstLevel() {
        MapLayer* map = openMap();
        if (!map) return nullptr;
        tap(marker(map, 0));
        frames(1);
        return runningLayer<Garage2>();
    }
    static std::string price(Garage2* garage, int column) {
        return garage->getIndicator(column)->getPriceLabel()->getString();
    }
    static bool addEnabled(Garage2* garage, int column) {
        return garage->getIndicator(column)->getAddButton()->isEnabled();
    }
    // The open card's upgrade text and its "Upgrade" button.
    static LabelBMFont* upgradeText(TowerInfo* card) {
        for (Node* child : card->getChildren()) {
            auto* label = dynamic_cast<LabelBMFont*>(child);
            if (label && label != card->getNameLabel() && label != card->getDescLabel()) return label;
        }
        return nullptr;
    }
    static MenuItemImageWithText* upgradeButton(TowerInfo* card) {
        for (Node* child : card->getChildren())
            if (auto* menu = dynamic_cast<GameMenu*>(child)) return menu->getChildByTag<MenuItemImageWithText*>(0);
        return nullptr;
    }
    static TowerInfo* openCard(Garage2* garage, int column) {
        garage->callback_info(garage->getIndicator(column)->getInfoButton());
        return garage->getDialog();
    }
};

// The per cent figure of each line of an upgrade text ("+15%" reads 15; -1 for a line without one).
std::vector<long> percentages(const std::string& upgradeText) {
    std::vector<long> figures;
    std::istringstream lines(upgradeText);
    for (std::string line; std::getline(lines, line);) {
        const size_t plus = line.find('+');
        char* end = nullptr;
        const long figure = plus == std::string::npos ? -1 : std::strtol(line.c_str() + plus + 1, &end, 10);
        // A language may set a no-break space between the figure and its sign.
        if (end && std::string(end).rfind("\u00a0", 0) == 0) end += std::string("\u00a0").size();
        figures.push_back(end && *end == '%' ? figure : -1);
    }
    return figures;
}

// A factor of the bonus table in per cent (1.15 is 15).
long percent(float factor) { return std::lround((factor - 1.f) * 100.f); }

}  // namespace

// What a column offers follows its stored level and the crystals: the price of the next upgrade,
// the gauge, and the add and "Upgrade" buttons only when the player can pay.
TEST_F(GarageTest, AColumnOffersTheNextUpgradeOnlyWhenThePlayerCanPay) {
    struct Case {
        int crystals;
        int level;
        const char* price;
        bool affordable;
    };
    const std::vector<Case> cases = {
        {0, 0, "0/5", false}, {4, 0, "4/5", false},  {5, 0, "5/5", true},    {9, 1, "9/10", false},
        {15, 2, "15/15", true}, {20, 3, "20/20", true}, {100, 4, "max", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", crystals " + std::to_string(c.crystals));
        useInstallation({{"tower_upgradelevel_tesla", std::to_string(c.level)}});
        setCrystals(c.crystals);
        Garage2* garage = openGarage();
        ASSERT_NE(garage, nullptr);
        GarageIndicator* tesla = garage->getIndicator(4);
        EXPECT_EQ(Garage2::towerName(4), "tesla");
        EXPECT_EQ(price(garage, 4), c.price);
        EXPECT_EQ(tesla->getSegmentCount(), c.level);
        EXPECT_EQ(addEnabled(garage, 4), c.affordable);
        EXPECT_EQ(tesla->getAddButton()->getActionByTag(GarageIndicator::kAddBreathTag) != nullptr, c.affordable);

        TowerInfo* card = openCard(garage, 4);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getNameLabel()->getString(), text("tesla_name"));
        ASSERT_NE(upgradeText(card), nullptr);
        EXPECT_EQ(upgradeText(card)->getString(), Garage2::upgradeText(c.level, "tesla"));
        ASSERT_NE(upgradeButton(card), nullptr);
        EXPECT_EQ(upgradeButton(card)->isEnabled(), c.affordable);
        EXPECT_FALSE(tesla->isRunning()) << "the columns rest while the card is open";
        director()->reset();
        director()->runWithScene(Scene::create());
    }
}

TEST_F(GarageTest, AFreshInstallationCanBuyNothing) {
    Garage2* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->getCaption(), text("Back"));
    for (int column = 0; column < Garage2::kTowerCount; ++column) {
        EXPECT_EQ(price(garage, column), "0/5");
        EXPECT_FALSE(addEnabled(garage, column));
        EXPECT_EQ(garage->getIndicator(column)->getSegmentCount(), 0);
    }
}

TEST_F(GarageTest, BuyingWithExactlyEnoughCrystalsSpendsThemAllAndClosesEveryOtherColumn) {
    setCrystals(5);
    Garage2* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    TowerInfo* card = openCard(garage, 2);   // nitrogen
    ASSERT_NE(card, nullptr);
    MenuItemImageWithText* upgrade = upgradeButton(card);
    ASSERT_NE(upgrade, nullptr);
    wait(0.6f);   // the card is in
    tap(upgrade);
    wait(1.f);

    EXPECT_EQ(crystals(), 0);
    EXPECT_EQ(UserData::tower_upgradeLevel("nitrogen"), 1);
    EXPECT_EQ(garage->getDialog(), nullptr) << "the card closed";
    EXPECT_EQ(garage->getIndicator(2)->getSegmentCount(), 1);
    EXPECT_EQ(price(garage, 2), "0/10");
    for (int column = 0; column < Garage2::kTowerCount; ++column) {
        EXPECT_FALSE(addEnabled(garage, column)) << column;
        EXPECT_TRUE(garage->getIndicator(column)->isRunning()) << "active again: " << column;
        if (column != 2) {
            EXPECT_EQ(price(garage, column), "0/5");
        }
    }
}

TEST_F(GarageTest, TwoTapsOnUpgradeBeforeThePurchaseRunsBuyOnce) {
    setCrystals(15);   // enough for a second level too
    Garage2* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    TowerInfo* card = openCard(garage, 0);
    ASSERT_NE(card, nullptr);
    wait(0.6f);
    tap(upgradeButton(card));
    tap(upgradeButton(card));
    wait(1.f);
    EXPECT_EQ(UserData::tower_upgradeLevel("ackack"), 1);
    EXPECT_EQ(crystals(), 10);
}

TEST_F(GarageTest, AnUpgradeAndItsPaymentSurviveARestart) {
    useInstallation({{"tower_upgradelevel_laser", "3"}});
    setCrystals(27);
    Garage2* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    garage->callback_add(5);   // laser 3 -> 4 for 20
    EXPECT_EQ(garage->getIndicator(5)->getSegmentCount(), 4);
    EXPECT_EQ(price(garage, 5), "max");
    EXPECT_FALSE(addEnabled(garage, 5));
    garage->callback_add(5);   // nothing more to buy
    EXPECT_EQ(crystals(), 7);

    // The next run reads the settings file as it was left.
    restartSettings();
    EXPECT_EQ(UserData::tower_upgradeLevel("laser"), 4);
    ScoreCounter nextRun;
    EXPECT_EQ(nextRun.getMoney(kScoreCrystals), 7);
}

TEST_F(GarageTest, TheGarageOnItsOwnGoesBackToTheMap) {
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    tap(map->getGameMenu()->getChildByTag(1));   // "Garage"
    frames(2);
    Garage2* garage = runningLayer<Garage2>();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->getContinuation(), nullptr);
    EXPECT_EQ(garage->getCaption(), text("Back"));
    tap(garage->getGameMenu()->getChildByTag(0));
    frames(2);
    EXPECT_EQ(runningLayer<MapLayer>(), map);

    map->openGarage();
    frames(1);
    ASSERT_NE(runningLayer<Garage2>(), nullptr);
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(1);
    EXPECT_EQ(runningLayer<MapLayer>(), map);
}

TEST_F(GarageTest, TheGarageBeforeALevelLeadsIntoTheBattleAndLeavingTheBattleLandsOnTheMap) {
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    const size_t mapScenes = director()->getSceneCount();
    tap(marker(map, 0));
    frames(1);
    Garage2* garage = runningLayer<Garage2>();
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->getContinuation(), nullptr);
    EXPECT_EQ(garage->getCaption(), text("Game"));

    tap(garage->getGameMenu()->getChildByTag(0));
    frames(2);
    GameGS* battle = runningLayer<GameGS>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle, GameGS::getInstance());
    EXPECT_EQ(battle->getGameBoard()->getCurrentLevelIndex(), 0);

    // The results window's close pops the battle; the garage below pops itself.
    battle->closeStatisticWindow(true);
    frames(1);
    EXPECT_EQ(runningLayer<MapLayer>(), map);
    EXPECT_EQ(director()->getSceneCount(), mapScenes);
    EXPECT_EQ(GameGS::getInstance(), nullptr) << "the battle is gone with its garage";

    // The back key in the garage before a level drops the battle made for it.
    tap(marker(map, 0));
    frames(1);
    ASSERT_NE(runningLayer<Garage2>(), nullptr);
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(1);
    EXPECT_EQ(runningLayer<MapLayer>(), map);
    EXPECT_EQ(GameGS::getInstance(), nullptr);
}

// With a tower card open, the caption button ("Game") does not start the battle under the card.
TEST_F(GarageTest, TheGameButtonWaitsWhileATowerCardIsOpen) {
    Garage2* garage = openGarageBeforeFirstLevel();
    ASSERT_NE(garage, nullptr);
    TowerInfo* card = openCard(garage, 0);
    ASSERT_NE(card, nullptr);
    frames(45);
    tap(garage->getGameMenu()->getChildByTag(0));
    frames(2);
    EXPECT_EQ(runningLayer<Garage2>(), garage);
    EXPECT_EQ(runningLayer<GameGS>(), nullptr);
    EXPECT_FALSE(garage->getGameMenu()->isEnabled());
}

// An upgrade's text states, a line per bonus, what the garage level it buys gives the towers: the
// figures of their bonus table for range, burn damage (only for the kind whose shots burn) and
// damage, in every language. The first upgrade reads word for word as below.
TEST_F(GarageTest, TheUpgradeTextsStateTheTowersBonusTable) {
    struct Reading {
        const char* lang;
        const char* kind;
        const char* text;
    };
    for (const Reading& r : std::vector<Reading>{
             {"en", "firegun", " +10% range\n +10% burn damage\n +10% damage"},
             {"en", "tesla", " +10% range\n +10% damage"},
             {"ru", "firegun", " +10% к дальности\n +10% к урону от огня\n +10% к урону"},
             {"ru", "nitrogen", " +10% к дальности\n +10% к урону"}}) {
        Language::shared()->set(r.lang);
        EXPECT_EQ(Garage2::upgradeText(0, r.kind), r.text) << r.lang << " " << r.kind;
    }
    for (const std::string& lang : Language::shared()->ids()) {
        Language::shared()->set(lang);
        for (int i = 0; i < Garage2::kTowerCount; ++i) {
            const std::string& kind = Garage2::towerName(i);
            SCOPED_TRACE(std::string(lang) + " " + kind);
            const bool burns = kind == "firegun";
            EXPECT_EQ(Garage2::shotsBurn(kind), burns);
            for (int level = 0; level < Garage2::kMaxLevel; ++level) {
                const mlTowersInfo::GarageBonus bonus = mlTowersInfo::shared()->garageBonus(level + 1);
                std::vector<long> figures{percent(bonus.radius)};
                if (burns) figures.push_back(percent(bonus.fireRate));
                figures.push_back(percent(bonus.damage));
                EXPECT_EQ(percentages(Garage2::upgradeText(level, kind)), figures) << "level " << level;
            }
            EXPECT_EQ(Garage2::upgradeText(Garage2::kMaxLevel, kind), text("MaxLevel"));
        }
    }
    EXPECT_FALSE(Garage2::shotsBurn("nosuchtower")) << "a kind without a tower file";
}

// Prices of three digits, every kind's card and the description stay inside their boxes, in
// every language: the price in the gauge's dark box, the card's name in its header band, the
// upgrade's bonuses between the tower's picture and the card's edge, the description in the
// panel on the right.
TEST_F(GarageTest, PricesCardsAndTheDescriptionStayInsideTheirBoxes) {
    for (const std::string& lang : Language::shared()->ids()) {
        Language::shared()->set(lang);
        for (int level : {0, 3}) {
            useInstallation({{"tower_upgradelevel_firegun", std::to_string(level)},
                             {"tower_upgradelevel_nitrogen", std::to_string(level)}});
            setCrystals(999);
            Garage2* garage = openGarage();
            ASSERT_NE(garage, nullptr);
            for (int i = 0; i < Garage2::kTowerCount; ++i) {
                SCOPED_TRACE(std::string(lang) + " " + Garage2::towerName(i) + " level " + std::to_string(level));
                GarageIndicator* column = garage->getIndicator(i);
                EXPECT_TRUE(layout_test::fits(column->getPriceLabel(), layout_test::toWorld(column, Rect(16, 347, 112, 38))));
                TowerInfo* card = openCard(garage, i);
                ASSERT_NE(card, nullptr);
                card->setScale(1.f);   // as it stands once it has grown
                EXPECT_TRUE(layout_test::fits(card->getNameLabel(), layout_test::toWorld(card, Rect(-126, 150, 456, 60))));
                EXPECT_TRUE(layout_test::fits(upgradeText(card), layout_test::toWorld(card, Rect(-74, -100, 414, 250))));
                card->close(nullptr);
                frames(30);
            }
            bool described = false;
            for (Node* child : garage->getChildren()) {
                auto* label = dynamic_cast<LabelBMFont*>(child);
                if (!label || label->getString() != text("garage_desc")) continue;
                described = true;
                EXPECT_TRUE(layout_test::fits(label, Rect(1052, 330, 296, 362))) << lang;
            }
            EXPECT_TRUE(described);
            director()->reset();
            director()->runWithScene(Scene::create());
        }
    }
    Language::shared()->set("en");
}

// The difficulty button steps casual, normal, veteran by tap and by the key D; the choice is stored
// and it is the difficulty of the battle the garage leads to.
TEST_F(GarageTest, TheDifficultyButtonStepsTheChoiceAndTheWaitingBattleTakesIt) {
    Garage2* garage = openGarageBeforeFirstLevel();
    ASSERT_NE(garage, nullptr);
    DifficultyChoice* choice = garage->getDifficultyChoice();
    ASSERT_NE(choice, nullptr);
    GameGS* battle = GameGS::getInstance();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(choice->getLevel(), Difficulty::normal);
    EXPECT_EQ(choice->getButton()->getLabelNormal()->getString(), text("difficulty_normal"));

    struct Step {
        bool byKey;
        Difficulty::Level level;
        const char* health;
    } steps[] = {{false, Difficulty::veteran, "125"}, {true, Difficulty::casual, "75"}, {false, Difficulty::normal, "100"},
                 {true, Difficulty::veteran, "125"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(Difficulty::name(s.level));
        if (s.byKey) {
            director()->getEventDispatcher()->dispatchKey(KeyCode::Character, 'd', true);
            director()->getEventDispatcher()->dispatchKey(KeyCode::Character, 'd', false);
        } else {
            tap(choice->getButton());
        }
        frames(1);
        EXPECT_EQ(choice->getLevel(), s.level);
        EXPECT_EQ(choice->getButton()->getLabelNormal()->getString(), text(Difficulty::textKey(s.level)));
        EXPECT_NE(choice->getFactorsLabel()->getString().find(s.health), std::string::npos)
            << choice->getFactorsLabel()->getString();
        EXPECT_EQ(battle->getGameBoard()->getDifficulty(), s.level);
        EXPECT_EQ(UserData::difficulty(), Difficulty::name(s.level));
    }
    // Under a tower card the button waits with the rest.
    garage->callback_info(garage->getIndicator(0)->getInfoButton());
    frames(1);
    tap(choice->getButton());
    frames(1);
    EXPECT_EQ(choice->getLevel(), Difficulty::veteran);

    // The next visit starts from the stored choice.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(30);
    Difficulty::Level stored = Difficulty::normal;
    EXPECT_TRUE(Difficulty::fromName(UserData::difficulty(), stored));
    EXPECT_EQ(stored, Difficulty::veteran);
}

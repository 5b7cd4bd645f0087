// The build menu in the real battle scene: which look each tower button shows, building on the
// selected place, the tutorial's locks in the first level, and the information cards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TowerMenusFixture.h"
#include "scenes/Garage2.h"
#include "scenes/TowerInfo.h"
#include "scenes/TutorialManager.h"
#include "support/Language.h"
#include "support/UserData.h"
#include "support/resources.h"

using namespace menus_test;

namespace {

// Adds nothing to the shared fixture; the separate type gives these tests their own suite name.
// Starting a level, tapping, stepping frames and reading the money come from TowerMenusFixture.
class MenuCreateTowerTest : public TowerMenusFixture {};

// The order matters: it is compared with the menu's slot order, and a kind's index here is also
// its slot index and its buttons' tag.
const std::vector<std::string> kKinds = {"ackack", "flaregun", "laser", "nitrogen", "firegun", "tesla"};

}  // namespace

TEST_F(MenuCreateTowerTest, SixKindsInTheStripWithTheirFirstLevelPrices) {
    start();
    MenuCreateTower* menu = buildMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), battle()->getInterfaceNode());
    EXPECT_EQ(menu->getLocalZOrder(), GameGS::kZBuildMenu);
    EXPECT_EQ(menu->getName(), "MenuCreateTower");
    EXPECT_EQ(menu->getSlotKinds(), kKinds);
    // Two columns 142 apart and three rows 167 apart, filled left to right and then downwards:
    // index 3, the nitrogen, stands at (1266, 394).
    const std::vector<Point> slots = {{1124, 561}, {1266, 561}, {1124, 394}, {1266, 394}, {1124, 227}, {1266, 227}};
    EXPECT_EQ(menu->getSlots(), slots);
    for (size_t i = 0; i < kKinds.size(); ++i) {
        const std::string& kind = kKinds[i];
        const std::string price = std::to_string(catalogue()->getCost(kind, 1));
        // A kind has two buttons, one per look, in the same slot with the same tag and price. The
        // unavailable one has the suffixed key, such as "laser_un", and differs here by its
        // half-transparent price.
        for (const std::string& key : {kind, kind + MenuCreateTower::kUnavailable}) {
            platform::MenuItem* button = menu->getTowerButton(key);
            ASSERT_NE(button, nullptr) << key;
            EXPECT_EQ(button->getPosition(), slots[i]) << key;
            EXPECT_EQ(button->getTag(), int(i)) << key;
            ASSERT_NE(menu->getCostLabel(key), nullptr) << key;
            EXPECT_EQ(menu->getCostLabel(key)->getString(), price) << key;
        }
        EXPECT_EQ(menu->getCostLabel(kind)->getOpacity(), 255);
        EXPECT_EQ(menu->getCostLabel(kind + MenuCreateTower::kUnavailable)->getOpacity(), 128);
        ASSERT_NE(menu->getInfoButton(kind), nullptr);
        // The information button sits up and to the right of its slot's centre: for the ack-ack at
        // (1124, 561) that is (1174, 611).
        EXPECT_EQ(menu->getInfoButton(kind)->getPosition(), slots[i] + Point(50, 50));
    }
}

// The catalogue is the one list of the kinds: both screens show them in its orders.
TEST_F(MenuCreateTowerTest, TheBuildMenuAndTheGarageShowTheKindsInTheCataloguesOrders) {
    start();
    std::ifstream in(std::string(ISLE_SOURCE_RESOURCES) + "/ini/towers.xml", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Rewrites the two order attributes in a copy of the game's own file, so everything else about
    // the towers stays as it is. The match is literal: a changed order or spacing in towers.xml
    // stops the test at the assertion and needs the same change here.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"buildmenu=\"ackack flaregun laser nitrogen firegun tesla\"",
              "buildmenu=\"tesla firegun nitrogen laser flaregun ackack\""},
             {"garage=\"ackack flaregun nitrogen firegun tesla laser\"",
              "garage=\"laser ackack flaregun nitrogen firegun tesla\""}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp";
    std::filesystem::create_directories(dir);
    // The process id keeps test processes running side by side from writing to the same file.
    const std::string path = dir + "/reordered-towers-" + std::to_string(::getpid()) + ".xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the catalogue reads it on the next line.
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(catalogue()->load(path));

    // A new menu is made after the load, because the one from start() was built while the
    // catalogue still had the usual order.
    MenuCreateTower* menu = MenuCreateTower::create();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSlotKinds(), (std::vector<std::string>{"tesla", "firegun", "nitrogen", "laser", "flaregun", "ackack"}));
    // The ack-ack went from first to last in the build menu's order, so it now takes the sixth
    // slot, at the bottom right.
    EXPECT_EQ(menu->getTowerButton("ackack")->getPosition(), Point(1266, 227));
    EXPECT_EQ(Garage2::towerName(0), "laser");
    // The picture's number is not the position in the list: the laser stands at index 0 and shows
    // picture 3.
    EXPECT_EQ(Garage2::towerPicture(0), kPlistGarage + "3.png");
    EXPECT_EQ(Garage2::towerName(5), "tesla");
    // Six kinds have indices 0 to 5; an index past the end gives an empty name.
    EXPECT_EQ(Garage2::towerName(6), "");
    catalogue()->load("ini/towers.xml");
    std::filesystem::remove(path);
}

TEST_F(MenuCreateTowerTest, AButtonIsLiveOnlyWithAPlaceTheMoneyAndNoExclusion) {
    start();
    // The price is the boundary of the last two cases: with exactly this much the ack-ack can be
    // bought, with one less nothing can. The other kinds cost more, so the exact price makes just
    // this one live.
    const int ackack = int(catalogue()->getCost("ackack", 1));
    struct Case {
        const char* what;
        bool placeSelected;
        int money;
        std::vector<std::string> buyable;   // every other kind shows its unavailable look
    } cases[] = {
        {"no place, plenty of money", false, 100000, {}},
        {"a place and plenty of money (the level leaves the tesla out)", true, 100000,
         {"ackack", "flaregun", "laser", "nitrogen", "firegun"}},
        {"a place and exactly the ack-ack's price", true, ackack, {"ackack"}},
        {"a place and one less", true, ackack - 1, {}},
    };
    for (const Case& c : cases) {
        setMoney(c.money);
        // The ground tap leaves no place selected. The later cases tap the same place again, which
        // keeps it selected rather than toggling it off. The frame after the tap lets the menu
        // choose its looks from the new money and selection.
        tap(c.placeSelected ? kPlaceA : kGround);
        frames(1);
        ASSERT_EQ(battle()->getSelectedTowerPlaces() != nullptr, c.placeSelected) << c.what;
        EXPECT_EQ(buildMenu()->getActived(), c.placeSelected) << c.what;
        for (const std::string& kind : kKinds) {
            const bool expected = std::find(c.buyable.begin(), c.buyable.end(), kind) != c.buyable.end();
            EXPECT_EQ(buyable(kind), expected) << c.what << ": " << kind;
        }
    }
    // Tapping an unavailable look builds nothing and keeps the money.
    setMoney(ackack - 1);
    // The last case left place A selected, so the missing coin is all that stands between this tap
    // and a tower.
    tapButton(buildMenu()->getTowerButton("ackack_un"));
    frames(1);
    EXPECT_TRUE(board()->getTowers().empty());
    EXPECT_EQ(money(), ackack - 1);
}

TEST_F(MenuCreateTowerTest, ALockedKindComesBackOnTheNextFrameWithAPop) {
    start();
    tap(kPlaceA);
    // At 45 frames a second this is about 0.67 s, longer than the 0.4 s pop the buttons make when
    // the selected place turns them live. The pop checked below is then the one caused by the
    // lock.
    frames(30);
    MenuCreateTower* menu = buildMenu();
    ASSERT_TRUE(buyable("laser"));

    // Locked twice, unlocked once: the lock is listed once.
    menu->addExludedTower("laser");
    menu->addExludedTower("laser");
    EXPECT_EQ(std::count(menu->getExcludedTowers().begin(), menu->getExcludedTowers().end(), "laser"), 1);
    frames(1);
    EXPECT_FALSE(buyable("laser"));
    // The pop runs on the look that has just appeared, here the unavailable one, not on the one it
    // replaced.
    EXPECT_NE(menu->getTowerButton("laser_un")->getActionByTag(MenuCreateTower::kSwapActionTag), nullptr);

    frames(30);
    menu->removeExludedTower("laser");
    menu->removeExludedTower("firegun");   // not listed: nothing changes
    // The tesla remains because the level itself excludes it. The laser is gone after a single
    // removal although it was added twice, since the second addition was not stored.
    EXPECT_EQ(menu->getExcludedTowers(), std::vector<std::string>{"tesla"});
    // Still the old look until the frame comes.
    EXPECT_FALSE(buyable("laser"));
    frames(1);
    platform::MenuItem* laser = menu->getTowerButton("laser");
    EXPECT_TRUE(buyable("laser"));
    EXPECT_NE(laser->getActionByTag(MenuCreateTower::kSwapActionTag), nullptr);
    // It shrinks to half its size and grows back in 0.4 s.
    float smallest = 1.f;
    // Twenty frames are about 0.44 s, enough for the whole pop. The scale is sampled once a frame,
    // so the lowest value seen can miss the exact half; hence the tolerance below.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        smallest = std::min(smallest, laser->getScale());
    }
    EXPECT_NEAR(smallest, 0.5f, 0.05f);
    EXPECT_EQ(laser->getActionByTag(MenuCreateTower::kSwapActionTag), nullptr);
    EXPECT_FLOAT_EQ(laser->getScale(), 1.f);
    // A look that stays shown does not pop again.
    frames(1);
    EXPECT_EQ(laser->getActionByTag(MenuCreateTower::kSwapActionTag), nullptr);
}

TEST_F(MenuCreateTowerTest, BuildingPaysThePriceOnTheSelectedPlaceAndTakesThePlaceAway) {
    start();
    setMoney(500);
    const int price = int(catalogue()->getCost("flaregun", 1));
    tap(kPlaceB);
    // The menu takes over the place's position at the tap itself, before a frame is stepped; the
    // tower is later expected at this same point.
    EXPECT_EQ(buildMenu()->getClickPoint(), kPlaceB);
    frames(1);
    tapButton(buildMenu()->getTowerButton("flaregun"));
    ASSERT_EQ(board()->getTowers().size(), 1u);
    mlTower* tower = board()->getTowers().front();
    EXPECT_EQ(tower->getName(), "flaregun");
    EXPECT_EQ(tower->getPosition(), kPlaceB);
    EXPECT_EQ(tower->getLevel(), 1);
    EXPECT_EQ(money(), 500 - price);
    EXPECT_EQ(board()->getResults().spent, price);
    // The field starts with two places, and the one built on is removed from the list. The
    // selection goes with it, which turns every button to its unavailable look on the next frame,
    // whatever money is left.
    ASSERT_EQ(battle()->getTowerPlaces().size(), 1u);
    EXPECT_EQ(battle()->getTowerPlaces().front()->getPosition(), kPlaceA);
    EXPECT_EQ(battle()->getSelectedTowerPlaces(), nullptr);
    frames(1);
    for (const std::string& kind : kKinds) EXPECT_FALSE(buyable(kind)) << kind;
}

TEST_F(MenuCreateTowerTest, TheFirstLevelsTutorialLocksKindsUntilItsStepsOfferThem) {
    TutorialManager::install();
    start(0);
    // Level 0 leaves out the fire gun, the tesla and the nitrogen; its first step the other three.
    ASSERT_NE(board()->getTutorialManager()->getCurrentEvent(), nullptr);
    const Point place(276, 420);
    tap(place);   // closes "startgame"; "selectplace" offers the ack-ack again
    // One second of frames, for the tutorial to move to its next step and for the buttons to
    // follow the changed locks.
    frames(45);
    ASSERT_NE(battle()->getSelectedTowerPlaces(), nullptr);
    EXPECT_TRUE(buyable("ackack"));
    for (const char* kind : {"flaregun", "laser", "firegun", "tesla", "nitrogen"}) EXPECT_FALSE(buyable(kind)) << kind;

    // Building it closes that step: every step that closes locks the three out again.
    tapButton(buildMenu()->getTowerButton("ackack"));
    ASSERT_EQ(board()->getTowers().size(), 1u);
    frames(45);
    EXPECT_FALSE(buyable("ackack"));
    // After building, no place is selected, and that alone would make the ack-ack unavailable.
    // Looking in the exclusion list shows that the tutorial's lock is back as well.
    for (const char* kind : {"ackack", "flaregun", "laser"}) {
        const auto& excluded = buildMenu()->getExcludedTowers();
        EXPECT_NE(std::find(excluded.begin(), excluded.end(), kind), excluded.end()) << kind;
    }
}

TEST_F(MenuCreateTowerTest, AnInfoButtonOpensTheKindsCardAndAnotherReplacesIt) {
    start();
    // No place is selected: the information buttons work all the same.
    ASSERT_EQ(battle()->getSelectedTowerPlaces(), nullptr);
    // Collects the cards among the battle's direct children afresh at each call, so a card that
    // was not removed shows up as a second entry.
    auto cards = [] {
        std::vector<TowerInfo*> found;
        for (platform::Node* child : battle()->getChildren())
            if (auto* card = dynamic_cast<TowerInfo*>(child)) found.push_back(card);
        return found;
    };
    tapButton(buildMenu()->getInfoButton("laser"));
    frames(30);
    ASSERT_EQ(cards().size(), 1u);
    TowerInfo* laser = cards().front();
    EXPECT_EQ(laser->getLocalZOrder(), 999999);
    EXPECT_EQ(laser->getPosition(), Point(512, 384));
    EXPECT_TRUE(laser->isRunning());
    EXPECT_EQ(laser->getNameLabel()->getString(), Language::shared()->string("laser_name"));
    EXPECT_EQ(laser->getDescLabel()->getString(), Language::shared()->string("laser_desc"));
    EXPECT_EQ(laser->getIndicators().size(), 3u);

    tapButton(buildMenu()->getInfoButton("nitrogen"));
    // The first card has already left the running scene when the tap returns, before the frames
    // below bring the new one in.
    EXPECT_FALSE(laser->isRunning());
    frames(30);
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_NE(cards().front(), laser);
    EXPECT_EQ(cards().front()->getNameLabel()->getString(), Language::shared()->string("nitrogen_name"));
    EXPECT_TRUE(cards().front()->isRunning());
}

// A build button held down shows the kind's reach around the selected place, in either look, until
// the finger lets go; with no place selected there is nowhere to show it. The tower menu shows its
// tower's ring while it is open.
TEST_F(MenuCreateTowerTest, AHeldBuildButtonShowsTheKindsReachAroundTheSelectedPlace) {
    start();
    MenuCreateTower* menu = buildMenu();
    using Phase = platform::EventDispatcher::TouchPhase;
    // A button's position is in its parent's coordinates while touches are sent in world
    // coordinates, so it is converted through the parent.
    auto centre = [](platform::MenuItem* button) {
        return button->getParent()->convertToWorldSpace(button->getPosition());
    };
    // The ring may not exist before the first press that shows it, so the pointer is tested before
    // its visibility.
    auto ringShown = [&] { return menu->getRangeRing() && menu->getRangeRing()->isVisible(); };

    // Nothing selected: the press shows nothing.
    input()->dispatchTouch(Phase::Began, 1, centre(menu->getTowerButton("ackack" + MenuCreateTower::kUnavailable)));
    frames(1);
    EXPECT_FALSE(ringShown());
    // Cancelling ends the press without activating the button and frees touch 1 for the cases
    // below.
    input()->dispatchTouch(Phase::Cancelled, 1, Point(0, 0));
    frames(1);

    UserData::tower_upgradeLevel("laser", 2);   // the garage's bonus counts
    struct Case {
        const char* kind;
        int money;   // the unavailable look (short of money) shows the ring too
    } cases[] = {{"ackack", 1000}, {"laser", 1000}, {"laser", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " with " + std::to_string(c.money));
        setMoney(c.money);
        tap(kPlaceA);
        frames(1);
        // With money the live button is pressed, for instance "laser"; with 0 its place is taken
        // by "laser_un". Pressing the hidden look would test nothing, hence the visibility
        // assertion.
        const std::string key = c.money ? std::string(c.kind) : std::string(c.kind) + MenuCreateTower::kUnavailable;
        platform::MenuItem* button = menu->getTowerButton(key);
        ASSERT_TRUE(button->isVisible());
        input()->dispatchTouch(Phase::Began, 1, centre(button));
        frames(3);
        ASSERT_TRUE(ringShown());
        EXPECT_EQ(menu->getRangeRingKind(), c.kind);
        platform::Sprite* ring = menu->getRangeRing();
        EXPECT_EQ(ring->getPosition(), kPlaceA);
        // Half the picture's width times its scale is the radius drawn on the field: a picture 200
        // wide at scale 1.5 would reach 150.
        const float reach = ring->getContentSize().width / 2.f * ring->getScale();
        EXPECT_NEAR(reach, catalogue()->getRange(c.kind, 1), 0.01f);
        // The reach a tower built there has.
        input()->dispatchTouch(Phase::Ended, 1, centre(button));
        frames(1);
        EXPECT_FALSE(ringShown()) << "let go";
        if (c.money) {
            ASSERT_FALSE(board()->getTowers().empty());
            mlTower* tower = board()->getTowers().back();
            EXPECT_EQ(tower->getName(), c.kind);
            EXPECT_NEAR(tower->getRadiusDamage(), reach, 0.01f);
            openMenu(tower);
            ASSERT_NE(tower->getRadar(), nullptr);
            EXPECT_TRUE(tower->getRadar()->isVisible()) << "the tower menu shows its ring";
            tap(kGround);
            frames(15);
            EXPECT_FALSE(tower->getRadar()->isVisible());
            // Removing the tower frees place A, which the next case has to select again.
            board()->removeTower(tower);
            frames(1);
        }
    }
}

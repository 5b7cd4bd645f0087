#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/LabelBMFont.h"
#include "platform/Application.h"
#include "platform/Menu.h"
#include "platform/RenderTexture.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "scenes/GameGS.h"
#include "scenes/GameMenu.h"
#include "scenes/Garage2.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/UserData.h"
#include "support/resources.h"

using namespace platform;
using map_test::MapFixture;

namespace {

class MapLayerTest : public MapFixture {
protected:
    // The map's strip offset in whole design units.
    static int offset(MapLayer* map) { return int(map->getStripOffset()); }
    static int currentPackIndex(MapLayer* map) {
        const auto& packs = map->getPacks();
        for (size_t i = 0; i < packs.size(); ++i)
            if (packs[i] == map->getCurrentPack()) return int(i);
        return -1;
    }
    // Shows the map again, as after a battle or the garage.
    static void leaveAndComeBack() {
        director()->pushScene(Scene::create());
        frames(1);
        director()->popScene();
        frames(1);
    }
    // The running scene as it is now drawn, top row first, four bytes a pixel.
    static std::vector<unsigned char> drawRunningScene() {
        RenderTexture* canvas = RenderTexture::create(1366, 768);
        canvas->begin();
        canvas->visitNode(director()->getRunningScene());
        canvas->end();
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        Renderer* renderer = Application::getInstance()->getRenderer();
        renderer->pushTarget(canvas->getTexture());
        EXPECT_TRUE(renderer->readPixels(rgba, width, height));
        renderer->popTarget();
        return rgba;
    }
    static bool burns(MenuItemStar* item) {
        return item->getNormalImage()->getActionByTag(MenuItemStar::kFireActionTag) != nullptr;
    }
    static bool showsFrame(MenuItemStar* item, const std::string& name) {
        auto* image = static_cast<Sprite*>(item->getNormalImage());
        return image->getSpriteFrame() == ImageManager::shared()->spriteFrame(name);
    }
};

}  // namespace

// Which markers are open, which mask pulses and which island is in the middle follow only the
// passed count.
TEST_F(MapLayerTest, LevelsOpenUpToThePassedCountAndTheMapOpensOnTheNewestIsland) {
    struct Case {
        int passed;
        int middle;         // pack in the middle
        int currentLevel;   // newest open level of that pack
        bool gameEnabled;   // the play button needs the level's file: only island 1's are there
    };
    useLevelFilesUpTo(9);
    for (const Case& c : std::vector<Case>{{0, 0, 0, true}, {5, 0, 5, true}, {9, 1, 9, false}, {27, 2, 26, false}}) {
        SCOPED_TRACE("passed " + std::to_string(c.passed));
        useInstallation(progress(c.passed));
        MapLayer* map = openMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(currentPackIndex(map), c.middle);
        EXPECT_EQ(offset(map), -683 * c.middle);
        EXPECT_EQ(map->getCurrentPack()->getCurrentLevelIndex(), c.currentLevel);
        EXPECT_EQ(map->getGameButton()->isEnabled(), c.gameEnabled);
        for (int level = 0; level < kLevelCount; ++level) {
            EXPECT_EQ(marker(map, level)->isEnabled(), level <= c.passed) << "level " << level;
            Sprite* mask = island(map, level / kLevelsPerIsland)->getMasks()[size_t(level % kLevelsPerIsland)];
            EXPECT_EQ(mask->isVisible(), level >= c.passed) << "mask " << level;
            EXPECT_EQ(mask->getNumberOfRunningActions() > 0, level == c.passed) << "pulse " << level;
            if (level > c.passed) {
                EXPECT_EQ(mask->getOpacity(), 255) << "mask " << level;
            }
        }
        // Only the pack in the middle takes taps.
        for (int pack = 0; pack < kIslandCount; ++pack)
            EXPECT_EQ(map->getPacks()[size_t(pack)]->isEnabled(), pack == c.middle);
        director()->reset();
        director()->runWithScene(Scene::create());
    }
}

TEST_F(MapLayerTest, WinningALevelOpensTheNextWithItsStarsWhenTheMapShowsAgain) {
    MapLayer* map = openMap();   // a fresh installation
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(burns(marker(map, 0)));
    EXPECT_FALSE(marker(map, 1)->isEnabled());

    // The board's bookkeeping of a won level, three stars.
    UserData::level_complite(0);
    UserData::level_setScoresByIndex(0, 3);
    leaveAndComeBack();
    EXPECT_TRUE(marker(map, 1)->isEnabled());
    EXPECT_FALSE(marker(map, 2)->isEnabled());
    EXPECT_EQ(map->getCurrentPack()->getCurrentLevelIndex(), 1);
    EXPECT_EQ(marker(map, 0)->getStarsCount(), 3);
    EXPECT_TRUE(showsFrame(marker(map, 0), kPathStar3));
    EXPECT_FALSE(island(map, 0)->getMasks()[0]->isVisible());
    EXPECT_GT(island(map, 0)->getMasks()[1]->getNumberOfRunningActions(), 0u) << "the next level's mask pulses";

    // Won without a star: open, but still a fire.
    UserData::level_complite(1);
    UserData::level_setScoresByIndex(1, 0);
    leaveAndComeBack();
    EXPECT_TRUE(marker(map, 2)->isEnabled());
    EXPECT_TRUE(burns(marker(map, 1)));
}

// The map's very first frame already shows the islands beside the middle one small and dark, as
// every later frame does: no neighbour flashes full size over the island in the middle.
TEST_F(MapLayerTest, TheFirstFrameShowsTheNeighbouringIslandsSmallAndDark) {
    for (int passed : {0, 9}) {
        SCOPED_TRACE("passed " + std::to_string(passed));
        useInstallation(progress(passed));
        MapLayer* map = openMap();
        ASSERT_NE(map, nullptr);
        const int middle = passed / kLevelsPerIsland;
        for (int pack = 0; pack < kIslandCount; ++pack) {
            EXPECT_EQ(map->getPacks()[size_t(pack)]->getScale() == 1.f, pack == middle) << "pack " << pack;
        }
        // The picture drawn on the first frame against one drawn a second later, where the island
        // on the right of the middle one shows (right of its coast, left of the side panel).
        const std::vector<unsigned char> first = drawRunningScene();
        wait(1.f);
        const std::vector<unsigned char> later = drawRunningScene();
        ASSERT_EQ(first.size(), later.size());
        ASSERT_EQ(first.size(), size_t(1366 * 768 * 4));
        long differing = 0;
        for (int row = 150; row < 650; ++row)
            for (int x = 900; x < 1010; ++x)
                for (int c = 0; c < 3; ++c) {
                    const size_t i = (size_t(row) * 1366 + size_t(x)) * 4 + size_t(c);
                    differing += std::abs(int(first[i]) - int(later[i])) > 8;
                }
        EXPECT_EQ(differing, 0);
        director()->reset();
        director()->runWithScene(Scene::create());
    }
}

TEST_F(MapLayerTest, EveryMarkerShowsTheStoredRatingOfItsLevel) {
    const std::vector<int> stars{3, 2, 1, 0, 3, 1, 2, 0, 3};
    useInstallation(progress(9, stars));
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    const std::string pictures[] = {"", kPathStar1, kPathStar2, kPathStar3};
    for (int level = 0; level < 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        MenuItemStar* item = marker(map, level);
        EXPECT_EQ(item->getStarsCount(), stars[size_t(level)]);
        if (stars[size_t(level)] == 0) {
            EXPECT_TRUE(burns(item));
        } else {
            EXPECT_TRUE(showsFrame(item, pictures[stars[size_t(level)]]));
        }
    }
    // Island 2's levels were never played.
    for (int level = 9; level < 18; ++level) EXPECT_TRUE(burns(marker(map, level)));
}

TEST_F(MapLayerTest, TheArrowsStepOneIslandWithinTheStrip) {
    MapLayerIslands* map = openMap();
    ASSERT_NE(map, nullptr);
    const std::string island0 = Language::shared()->string("Island0");
    EXPECT_EQ(map->getEmblemLabel()->getString(), island0);

    tap(map->getLeftArrow());   // already at the left end
    wait(0.5f);
    EXPECT_EQ(offset(map), 0);

    tap(map->getRightArrow());
    EXPECT_FALSE(map->getCurrentPack()->isEnabled()) << "no taps while the strip moves";
    wait(0.5f);
    EXPECT_EQ(offset(map), -683);
    EXPECT_EQ(currentPackIndex(map), 1);
    EXPECT_EQ(map->getEmblemLabel()->getString(), Language::shared()->string("Island1"));
    EXPECT_FALSE(map->getGameButton()->isEnabled()) << "nothing open on island 2 yet";

    tap(map->getRightArrow());
    wait(0.5f);
    tap(map->getRightArrow());   // already at the right end
    wait(0.5f);
    EXPECT_EQ(offset(map), -1366);
    EXPECT_EQ(currentPackIndex(map), 2);

    // The island in the middle is full size and colour, the others smaller and darker.
    EXPECT_FLOAT_EQ(island(map, 2)->getScale(), 1.f);
    EXPECT_FLOAT_EQ(island(map, 0)->getScale(), 0.6f);
    EXPECT_EQ(island(map, 2)->getIsland()->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(island(map, 0)->getIsland()->getColor().r, uint8_t(0.216f * 255.f));
}

// A drag moves the strip with the finger; on release it snaps to an island boundary in the
// direction the finger last moved (to the left-hand island when it last moved right or not at all).
TEST_F(MapLayerTest, ADragSnapsToTheNextIslandInTheDirectionOfTheLastMovement) {
    struct Case {
        const char* what;
        int startPack;
        std::vector<float> dx;   // finger movements, 40 units apart in x unless given
        int offset;              // after the snap
    };
    const std::vector<Case> cases = {
        {"left 400", 0, {-400}, -683},
        {"left 400, then right 20", 0, {-400, 20}, 0},
        {"right from the first island", 0, {300}, 0},
        {"left beyond the last island", 2, {-300}, -1366},
        {"right 100 from island 3", 2, {100}, -683},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useInstallation(progress(c.startPack * 9));
        MapLayer* map = openMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(offset(map), -683 * c.startPack);
        Vec2 at(600, 300);
        std::vector<Vec2> path;
        for (float dx : c.dx) {
            // In steps of at most 20 units, as a finger reports them.
            const int steps = int(std::abs(dx) / 20.f);
            for (int i = 0; i < steps; ++i) path.push_back(at += Vec2(dx / float(steps), 0));
        }
        drag(Vec2(600, 300), path);
        wait(0.5f);
        EXPECT_EQ(offset(map), c.offset);
        EXPECT_EQ(currentPackIndex(map), -c.offset / 683);
        EXPECT_TRUE(map->getCurrentPack()->isEnabled());
        EXPECT_EQ(GameGS::getInstance(), nullptr) << "a drag never starts a level";
        director()->reset();
        director()->runWithScene(Scene::create());
    }
}

TEST_F(MapLayerTest, AShortMoveIsATapButALongerOneNeverFiresTheMarker) {
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    const Vec2 level0 = marker(map, 0)->convertToWorldSpaceAR(Vec2());

    // 35 units up, still on the marker: a drag, and the strip does not move sideways.
    drag(level0, {level0 + Vec2(0, 20), level0 + Vec2(0, 35)});
    frames(2);
    EXPECT_EQ(GameGS::getInstance(), nullptr);
    EXPECT_EQ(runningLayer<MapLayer>(), map);

    drag(level0, {level0 + Vec2(0, 20)});
    frames(2);
    EXPECT_NE(GameGS::getInstance(), nullptr);
    EXPECT_NE(runningLayer<Garage2>(), nullptr);
}

TEST_F(MapLayerTest, ATapOnALockedOrUnbuiltLevelDoesNothing) {
    useLevelFilesUpTo(9);
    useInstallation(progress(9));   // island 2 open, but its levels have no files
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    const size_t scenes = director()->getSceneCount();

    tap(marker(map, 10));   // locked
    tap(marker(map, 9));    // open, no level file
    map->startCurrentLevel();
    frames(2);
    EXPECT_EQ(director()->getSceneCount(), scenes);
    EXPECT_EQ(GameGS::getInstance(), nullptr);
    EXPECT_EQ(map->getCurrentLevel(), -1);

    // Back on island 1 a won level starts again.
    map->scroll(-1);
    wait(0.5f);
    tap(marker(map, 4));
    frames(2);
    ASSERT_NE(GameGS::getInstance(), nullptr);
    EXPECT_EQ(GameGS::getInstance()->getGameBoard()->getCurrentLevelIndex(), 4);
    EXPECT_EQ(map->getCurrentLevel(), 4);
    Garage2* garage = runningLayer<Garage2>();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->getCaption(), Language::shared()->string("Game"));

    // A second start while the battle exists does nothing.
    map->startLevel(3);
    frames(1);
    EXPECT_EQ(runningLayer<Garage2>(), garage);
    EXPECT_EQ(GameGS::getInstance()->getGameBoard()->getCurrentLevelIndex(), 4);
}

TEST_F(MapLayerTest, RestartingABattleReopensTheGarageOfTheSameLevel) {
    useInstallation(progress(3));
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(MapLayer::getInstace(), map);
    const size_t mapScenes = director()->getSceneCount();
    tap(map->getGameButton());   // the newest open level: 3
    frames(3);
    Garage2* garage = runningLayer<Garage2>();
    ASSERT_NE(garage, nullptr);
    garage->callback_next();
    frames(1);
    GameGS* battle = GameGS::getInstance();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(runningLayer<GameGS>(), battle);

    battle->menuRestart();
    bool reopened = false;
    for (int i = 0; i < 10 && !reopened; ++i) {
        frames(1);
        // A new garage, not the one that led into the battle.
        Garage2* shown = runningLayer<Garage2>();
        reopened = shown && !shown->isLeaving() && shown->getContinuation();
    }
    ASSERT_TRUE(reopened);
    EXPECT_EQ(director()->getSceneCount(), mapScenes + 1) << "map, then the new garage";
    ASSERT_NE(GameGS::getInstance(), nullptr);
    EXPECT_EQ(GameGS::getInstance()->getGameBoard()->getCurrentLevelIndex(), 3);
    EXPECT_FALSE(map->isFastStart());
}

TEST_F(MapLayerTest, TheBackKeyAndTheBackButtonLeaveTheMap) {
    const size_t below = director()->getSceneCount();
    ASSERT_NE(openMap(), nullptr);
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(1);
    EXPECT_EQ(director()->getSceneCount(), below);

    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    tap(map->getGameMenu()->getChildByTag(0));   // "Back", the lowest button
    frames(2);
    EXPECT_EQ(director()->getSceneCount(), below);
}

// The shipped second island has its level files: its first level opens and plays.
TEST_F(MapLayerTest, TheSecondIslandsFirstLevelStartsFromTheMap) {
    useInstallation(progress(9));
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(currentPackIndex(map), 1);
    EXPECT_TRUE(map->getGameButton()->isEnabled());
    tap(marker(map, 9));
    frames(2);
    ASSERT_NE(GameGS::getInstance(), nullptr);
    EXPECT_EQ(GameGS::getInstance()->getGameBoard()->getCurrentLevelIndex(), 9);
    EXPECT_EQ(map->getCurrentLevel(), 9);
}

// The level to play next stands apart from the locked ones, and a tap on a locked one answers:
// the marker shakes and the map says why, in the player's language.
TEST_F(MapLayerTest, TheOpenLocationStandsOutAndALockedOneAnswersATap) {
    Menu::setMinimumHitSize(kThumbSize);
    MapLayer* map = openMap();   // a fresh installation: only level 0 is open
    ASSERT_NE(map, nullptr);
    LevelPackIsland* first = island(map, 0);
    ASSERT_TRUE(first->getOpenRing()->isVisible());
    EXPECT_EQ(first->getOpenRing()->getPosition(), marker(map, 0)->getPosition());
    EXPECT_TRUE(burns(marker(map, 0)));
    for (int level = 1; level < kLevelsPerIsland; ++level) {
        Node* cold = marker(map, level)->getDisabledImage();
        EXPECT_EQ(cold->getNumberOfRunningActions(), 0u) << "a locked fire is still, level " << level;
        EXPECT_TRUE(cold->getChildren().empty()) << "and has no sparks, level " << level;
        EXPECT_LT(cold->getColor().r, 200) << "and is grey, level " << level;
    }

    struct Case {
        const char* name;
        Vec2 at;
        bool answers;
    };
    const Vec2 level1 = marker(map, 1)->convertToWorldSpaceAR(Vec2());
    for (const Case& c : std::vector<Case>{{"on the marker", level1, true},
                                           {"beside it, within a thumb", level1 + Vec2(38, -30), true},
                                           {"on the sea, far from every marker", {100, 468}, false}}) {
        SCOPED_TRACE(c.name);
        map->showNote("");
        wait(3.2f);
        ASSERT_EQ(map->getNote(), "");
        tap(c.at);
        frames(3);
        EXPECT_EQ(runningLayer<MapLayer>(), map) << "nothing starts";
        EXPECT_EQ(GameGS::getInstance(), nullptr);
        EXPECT_EQ(map->getNote(), c.answers ? Language::shared()->string(kTextLocationLocked) : "");
        EXPECT_EQ(std::fabs(marker(map, 1)->getRotation()) > 1.f, c.answers) << "the marker shakes";
        wait(0.6f);
        EXPECT_NEAR(marker(map, 1)->getRotation(), 0.f, 0.01f) << "and stands up again";
    }

    // With the whole island won its ring goes; the next island's first level has it.
    director()->reset();
    director()->runWithScene(Scene::create());
    useLevelFilesUpTo(9);
    useInstallation(progress(9));
    map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(island(map, 0)->getOpenRing()->isVisible());
    EXPECT_TRUE(island(map, 1)->getOpenRing()->isVisible());
    EXPECT_EQ(island(map, 1)->getOpenRing()->getPosition(), marker(map, 9)->getPosition());
    Menu::setMinimumHitSize(0.f);
}

TEST_F(MapLayerTest, ALevelWonAtVeteranWearsItsBadgeBesideItsBestStars) {
    map_test::Entries entries = progress(3, {3, 1, 2});
    entries.push_back({"level_1veteran", "1"});
    useInstallation(entries);
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(marker(map, 0)->isVeteran());
    EXPECT_TRUE(marker(map, 1)->isVeteran());
    EXPECT_EQ(marker(map, 1)->getStarsCount(), 1);
    EXPECT_FALSE(marker(map, 2)->isVeteran());
    ASSERT_NE(marker(map, 1)->getVeteranBadge(), nullptr);
    EXPECT_EQ(marker(map, 1)->getVeteranBadge()->getParent(), marker(map, 1));
}

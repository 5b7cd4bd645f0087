#pragma once
// What the battle scene's tests share: the real off-screen window at full size, every sheet of the
// game, fresh stored settings, the scenario levels of tests/data/scenarios in front of the game's
// files, a battle scene that records the taps it resolves, fingers, and frames as headless runs step
// them (drawing off).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "UndrawnScreen.h"
#include "game/GameBoard.h"
#include "game/OutcryTimer.h"
#include "game/WaveGenerator.h"
#include "game/mlCreep.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/Scene.h"
#include "scenes/GameGS.h"
#include "scenes/MainGS.h"
#include "scenes/Towerplace.h"
#include "support/ScoreCounter.h"
#include "support/Random.h"

namespace battle_test {

using support_test::kFrame;

// The battle scene with the two tap outcomes written down as they happen.
class RecordingBattle : public GameGS {
public:
    std::vector<Towerplace*> placeClicks;
    std::vector<mlObject*> objectClicks;

    // The battle of level `levelIndex` as the running scene.
    static RecordingBattle* run(int levelIndex) {
        platform::Scene* scene = platform::Scene::create();
        auto* battle = new RecordingBattle();
        EXPECT_TRUE(battle->init());
        scene->addChild(battle);
        battle->release();
        battle->getGameBoard()->loadLevel(levelIndex);
        platform::Director::getInstance()->runWithScene(scene);
        return battle;
    }

    void onClickByTowerPlace(Towerplace* place) override {
        placeClicks.push_back(place);
        GameGS::onClickByTowerPlace(place);
    }
    void onClickByObject(mlObject* unit) override {
        objectClicks.push_back(unit);
        GameGS::onClickByObject(unit);
    }
};

class BattleSceneFixture : public support_test::ScreenFixture {
protected:
    void SetUp() override {
        openScreen({std::string(ISLE_TEST_DATA) + "/scenarios/"});
        if (HasFatalFailure()) return;
        support_test::startUndrawnScreen();
    }
    void TearDown() override {
        support_test::endUndrawnScreen();
        mlSinglton<OutcryTimer>::shared()->stop();
    }

    // Frames until `done` holds, at most `limit` of them; false when it never did.
    template <class F>
    static bool framesUntil(F done, int limit = 45 * 120) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            director()->stepFrame(kFrame);
        }
        return done();
    }


    // The battle of level `levelIndex`, started by a first tap on empty ground.
    RecordingBattle* startBattle(int levelIndex) {
        RecordingBattle* battle = RecordingBattle::run(levelIndex);
        tap(Point(5, 5));
        return battle;
    }

    static ScoreCounter* counters() { return ScoreCounter::shared(); }
    static WaveGenerator* waves() { return WaveGenerator::shared(); }
};

}  // namespace battle_test

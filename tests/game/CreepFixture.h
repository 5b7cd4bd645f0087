#pragma once
// The board with the game's own creeps: the recording scene's layer shown in a running scene (so
// that actions and timers run), the creep sheet and the game's creep catalogue loaded, and the
// levels of tests/data/waves in front of the board's test levels.

#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "game/OutcryTimer.h"
#include "game/WaveGenerator.h"
#include "game/mlCreep.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Options.h"
#include "platform/Scene.h"
#include "support/ImageManager.h"

namespace creep_test {

constexpr float kFrame = 1.f / 45.f;

class CreepFixture : public board_test::BoardFixture {
protected:
    static void SetUpTestSuite() {
        platform::Options o;
        o.headless = true;
        o.resources = ISLE_SOURCE_RESOURCES;
        o.dataDir = std::string(ISLE_BINARY_DIR) + "/test-tmp/creeps";
        platform::Application::getInstance()->setupServices(o);
        ASSERT_TRUE(platform::Application::getInstance()->openWindow());
        // Other suites of this program may have loaded the sheet already.
        if (!ImageManager::shared()->sheetTexture("plist/creep.plist")) ImageManager::shared()->load_plist("plist/creep.plist");
    }

    void SetUp() override {
        BoardFixture::SetUp();
        platform::FileUtils::getInstance()->setSearchPaths(
            {std::string(ISLE_TEST_DATA) + "/waves/", board_test::levelFile("")});
        mlSinglton<mlCreepFactory>::shared()->load(std::string(ISLE_SOURCE_RESOURCES) + "/ini/creeps.xml");
        // The waves wait for startGame(), as in a battle not yet started.
        mlSinglton<WaveGenerator>::shared()->pause();
        platform::Director::getInstance()->reset();
        platform::Director::getInstance()->setDrawEnabled(false);
        platform::Scene* field = platform::Scene::create();
        field->addChild(scene->layer());
        platform::Director::getInstance()->runWithScene(field);
    }

    void TearDown() override {
        BoardFixture::TearDown();
        mlSinglton<OutcryTimer>::shared()->stop();
        platform::Director::getInstance()->reset();
        platform::Director::getInstance()->setDrawEnabled(true);
    }

    // One frame as the battle scene runs it: the board, then the platform's timers and actions.
    void frame(float dt = kFrame) {
        board().update(dt);
        platform::Director::getInstance()->stepFrame(dt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    mlCreep* creep(const std::string& kind, RouteSubType lane, int routePosition) {
        return board().createCreep(kind, lane, routePosition);
    }
    const mlCreepFactory* catalogue() const { return mlSinglton<mlCreepFactory>::shared(); }
    float catalogueValue(const std::string& kind, const std::string& param) const {
        return strToFloat(catalogue()->getParam(kind, param));
    }
    WaveGenerator* waves() { return mlSinglton<WaveGenerator>::shared(); }
};

}  // namespace creep_test

#pragma once
// What the tests of the results window, the tower info card and the pause screen share: the real
// off-screen window at full size, every sheet of the game, fresh stored settings, a running bottom
// scene (standing in for the garage below a battle), the game's clock, finger taps, keys and
// screenshots of what the running scene shows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "BattleRun.h"
#include "SupportFixture.h"
#include "game/OutcryTimer.h"
#include "platform/Application.h"
#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/Options.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/UserDefault.h"
#include "support/DesignScale.h"
#include "support/Language.h"
#include "support/Random.h"

namespace windows_test {

constexpr float kFrame = 1.f / 45.f;

class WindowsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = support_test::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(support_test::openHeadlessWindow(m_dir));
        platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
        platform::FileUtils::getInstance()->setSearchPaths({});
        platform::UserDefault::getInstance()->setFilePath(m_dir + "/settings.xml");
        director()->reset();
        DesignScale = 1.f;
        director()->setDesignResolutionSize(1366.f, 768.f);
        platform::Application::getInstance()->getRenderer()->setDesignSize(director()->getWinSize());
        director()->setDrawEnabled(false);
        BattleRun::loadSheets();
        Random::setSeed(7);

        bottom = platform::Scene::create();
        director()->runWithScene(bottom);
        m_start = director()->getTotalTime();
    }
    void TearDown() override {
        director()->reset();
        director()->setDrawEnabled(true);
        mlSinglton<OutcryTimer>::shared()->stop();
        platform::AutoreleasePool::getInstance()->clear();
    }

    static platform::Director* director() { return platform::Director::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame(kFrame);
    }
    // Seconds of the clock since the test began.
    double now() const { return director()->getTotalTime() - m_start; }
    // Steps frames until the clock reaches `seconds` since the test began.
    void until(double seconds) {
        while (now() + 1e-6 < seconds) director()->stepFrame(kFrame);
    }

    static void tap(const platform::Vec2& at, int id = 1) {
        auto* events = director()->getEventDispatcher();
        events->dispatchTouch(platform::EventDispatcher::TouchPhase::Began, id, at);
        events->dispatchTouch(platform::EventDispatcher::TouchPhase::Ended, id, at);
    }
    static void tap(const platform::Node* node) { tap(node->convertToWorldSpaceAR(platform::Vec2())); }
    static void backKey() {
        director()->getEventDispatcher()->dispatchKey(platform::KeyCode::Back, 0, true);
        director()->getEventDispatcher()->dispatchKey(platform::KeyCode::Back, 0, false);
    }

    static std::string text(const std::string& key) { return Language::shared()->string(key); }

    // Writes what the running scene shows to <build>/test-shots/<name>.png.
    static std::string screenshot(const std::string& name) {
        const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-shots";
        EXPECT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(platform::Application::getInstance()->getRenderer()->saveScreenshot(path));
        return path;
    }

    std::string m_dir;
    platform::Scene* bottom = nullptr;
    double m_start = 0;
};

}  // namespace windows_test

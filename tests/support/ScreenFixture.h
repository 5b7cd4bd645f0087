#pragma once
// What the tests of screens share: the real off-screen window at the full design size, a fresh
// folder of the test's own for its stored settings, the game's files from the source tree (with
// the test's own folders in front), the director reset to the design size, frame steps, finger
// taps and screenshots of what the running scene shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SupportFixture.h"
#include "platform/Application.h"
#include "platform/DesignSize.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/LabelBMFont.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/UserDefault.h"
#include "support/DesignScale.h"

namespace support_test {

// One frame of the game's clock.
constexpr float kFrame = 1.f / 45.f;

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override { openScreen(); }

    // The window and a fresh folder named after the test, the files of `searchPaths` found before
    // the game's. A fixture that calls it from its own SetUp returns when it failed
    // (HasFatalFailure()).
    void openScreen(const std::vector<std::string>& searchPaths = {}) {
        m_dir = tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(openHeadlessWindow(m_dir));
        platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
        platform::FileUtils::getInstance()->setSearchPaths(searchPaths);
        platform::UserDefault::getInstance()->setFilePath(m_dir + "/settings.xml");
        director()->reset();
        DesignScale = 1.f;
        // Texts fitted to their boxes stay as readable as the game keeps them.
        platform::LabelBMFont::setMinimumCapHeight(kReadableCapHeight);
        director()->setDesignResolutionSize(platform::kDesignSize.width, platform::kDesignSize.height);
        platform::Application::getInstance()->getRenderer()->setDesignSize(director()->getWinSize());
    }

    static platform::Director* director() { return platform::Director::getInstance(); }
    static platform::EventDispatcher* input() { return director()->getEventDispatcher(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame(kFrame);
    }
    // A finger down at `from` and up at `to`, moved there first when they differ.
    static void touch(const platform::Vec2& from, const platform::Vec2& to, int id = 1) {
        input()->dispatchTouch(platform::EventDispatcher::TouchPhase::Began, id, from);
        if (to != from) input()->dispatchTouch(platform::EventDispatcher::TouchPhase::Moved, id, to);
        input()->dispatchTouch(platform::EventDispatcher::TouchPhase::Ended, id, to);
    }
    // A finger down and up at a design point.
    static void tap(const platform::Vec2& at, int id = 1) { touch(at, at, id); }
    static void tap(const platform::Node* node) { tap(node->convertToWorldSpaceAR(platform::Vec2())); }
    static std::string screenshot(const std::string& name) { return support_test::screenshot(name); }

    std::string m_dir;
};

}  // namespace support_test

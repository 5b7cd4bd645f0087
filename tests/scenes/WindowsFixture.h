#pragma once
// What the tests of the results window, the tower info card and the pause screen share: the real
// off-screen window at full size, every sheet of the game, fresh stored settings, a running bottom
// scene (standing in for the garage below a battle), the game's clock, finger taps, keys and
// screenshots of what the running scene shows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ScreenFixture.h"
#include "game/OutcryTimer.h"
#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Scene.h"
#include "scenes/MainGS.h"
#include "support/Language.h"
#include "support/Random.h"

namespace windows_test {

using support_test::kFrame;

class WindowsFixture : public support_test::ScreenFixture {
protected:
    void SetUp() override {
        openScreen();
        if (HasFatalFailure()) return;
        director()->setDrawEnabled(false);
        MainGS::loadSheets();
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

    // Seconds of the clock since the test began.
    double now() const { return director()->getTotalTime() - m_start; }
    // Steps frames until the clock reaches `seconds` since the test began.
    void until(double seconds) {
        while (now() + 1e-6 < seconds) director()->stepFrame(kFrame);
    }

    static void backKey() {
        director()->getEventDispatcher()->dispatchKey(platform::KeyCode::Back, 0, true);
        director()->getEventDispatcher()->dispatchKey(platform::KeyCode::Back, 0, false);
    }

    platform::Scene* bottom = nullptr;
    double m_start = 0;
};

}  // namespace windows_test

#pragma once
// What the tests of the buttons and the main menu share: the real off-screen window at full size,
// fresh stored settings in a folder of the test's own, the game's files, a running scene to put
// menus in, finger taps and frame steps.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ScreenFixture.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/Options.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"

namespace menu_test {

// A 24-bit BMP of the given size, for pictures of exact sizes.
inline void writeBmp(const std::string& path, int width, int height) {
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t pixels = uint32_t(row * height), fileSize = 54 + pixels;
    std::vector<unsigned char> data(fileSize, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    data[26] = 1;    // planes
    data[28] = 24;   // bits per pixel
    put32(34, pixels);
    for (size_t i = 54; i < data.size(); ++i) data[i] = 0xff;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

class MenuFixture : public support_test::ScreenFixture {
protected:
    void SetUp() override {
        m_dir = support_test::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        startServices(0);
        scene = platform::Scene::create();
        director()->runWithScene(scene);
        // Both switches on, as on a fresh installation.
        AudioEngine::shared()->soundEnabled(true);
        AudioEngine::shared()->musicEnabled(true);
    }
    void TearDown() override { director()->reset(); }

    // The services on a window `width` pixels wide (0: the full-size default), full design.
    void startServices(int width) {
        platform::Application* app = platform::Application::getInstance();
        platform::Options o;
        o.headless = true;
        o.resources = ISLE_SOURCE_RESOURCES;
        o.dataDir = m_dir;
        if (width > 0) {
            o.windowWidth = width;
            o.windowHeight = width * 9 / 16;
        }
        if (app->getWindow() && app->getFrameWidth() != (width > 0 ? width : 1366)) app->closeWindow();
        app->setupServices(o);
        ASSERT_TRUE(app->openWindow());
        director()->reset();
        DesignScale = 1.f;
        platform::FileUtils::getInstance()->setSearchPaths({});
        director()->setDesignResolutionSize(1366.f, 768.f);
        app->getRenderer()->setDesignSize(director()->getWinSize());
    }

    // Steps frames (with a little real time for the texture decoder) until `done`, at most `seconds`.
    static bool framesUntil(const std::function<bool()>& done, double seconds = 20.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Stored settings as a new run finds them: the file on disk, read again.
    void restartSettings() { platform::UserDefault::getInstance()->setFilePath(m_dir + "/settings.xml"); }

    platform::Scene* scene = nullptr;
};

}  // namespace menu_test

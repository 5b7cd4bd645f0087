#pragma once
// Drawing tests: the real off-screen window and renderer (opened once per process), a running
// scene, and pixel probes of what a frame drew. Design size = window size = 1366 × 768, so design
// point (x, y) is window pixel (x, 768 − y).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Options.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Texture.h"

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Channels within `tolerance` of the expected colour (alpha not compared).
inline ::testing::AssertionResult near(const Rgba& got, int r, int g, int b, int tolerance = 2) {
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", expected (" << r << "," << g << "," << b << ")";
}

// A picture read back from the renderer.
struct Picture {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    // The pixel under design point (x, y) of a target `height` pixels high (y up).
    Rgba at(float x, float y) const {
        int px = int(x), py = int(float(height) - y);
        Rgba c;
        if (px < 0 || py < 0 || px >= width || py >= height) return c;
        const unsigned char* p = &rgba[(size_t(py) * width + px) * 4];
        c.r = p[0];
        c.g = p[1];
        c.b = p[2];
        c.a = p[3];
        return c;
    }
};

class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        openWindow();
        director->reset();
        renderer()->setDesignSize(platform::Size(1366.f, 768.f));
        renderer()->setClearColor(platform::Color4B(0, 0, 0, 255));
        scene = platform::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { director->reset(); }

    static void openWindow() {
        platform::Application* app = platform::Application::getInstance();
        if (!app->getWindow()) {
            platform::Options options;
            options.headless = true;
            options.resources = ISLE_TEST_DATA;
            options.dataDir = std::string(ISLE_BINARY_DIR) + "/test-tmp/draw";
            app->setupServices(options);
            ASSERT_TRUE(app->openWindow());
        }
        platform::FileUtils::getInstance()->setResourceRoot(ISLE_TEST_DATA);
        platform::FileUtils::getInstance()->setSearchPaths({});
    }

    platform::Renderer* renderer() const { return director->getRenderer(); }

    // Draws the running scene as a frame does and reads the window before it is shown.
    Picture frame() {
        Picture p;
        renderer()->beginFrame();
        scene->visit(*renderer(), platform::AffineTransform::identity(), 255, platform::Color3B::white());
        EXPECT_TRUE(renderer()->readPixels(p.rgba, p.width, p.height));
        renderer()->endFrame();
        return p;
    }

    // A texture of 2 × 2 texels: red top left, green top right, blue bottom left, white bottom
    // right; pixel filtering so that scaled-up texels stay crisp.
    static platform::Texture* quadrants() {
        const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        platform::Texture* t = platform::Texture::createFromPixels(px, 2, 2);
        if (t) t->setSmooth(false);
        return t;
    }
    // A one-texel texture of a colour.
    static platform::Texture* solid(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255) {
        const unsigned char px[4] = {r, g, b, a};
        return platform::Texture::createFromPixels(px, 1, 1);
    }

    platform::Director* director = platform::Director::getInstance();
    platform::Scene* scene = nullptr;
};

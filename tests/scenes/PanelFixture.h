#pragma once
// What the tests of the score panel and the battle effects share: the real off-screen window at
// the full design size, the game's sheets, fresh stored settings, a running scene with a field
// layer standing in for the battle scene's object layer (a recording battle scene registered, so
// that debris pieces find their home), a ground canvas, frame steps and pixel reads.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "ScreenFixture.h"
#include "platform/Application.h"
#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/RenderTexture.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Texture.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/ScoreCounter.h"
#include "support/Random.h"

namespace panel_test {

using support_test::kFrame;

class PanelFixture : public support_test::ScreenFixture {
protected:
    void SetUp() override {
        openScreen();
        if (HasFatalFailure()) return;
        for (const char* sheet : {"plist/interface.plist", "plist/creep.plist", "plist/explosions.plist"})
            if (!ImageManager::shared()->sheetTexture(sheet)) ImageManager::shared()->load_plist(sheet);
        Random::setSeed(11);

        scene = platform::Scene::create();
        director()->runWithScene(scene);
        battle = new board_test::RecordingScene();
        field = battle->layer();
        scene->addChild(field);
    }
    void TearDown() override {
        director()->reset();
        delete battle;
        platform::AutoreleasePool::getInstance()->clear();
        DesignScale = 1.f;
    }

    // Whole frames covering `seconds` and a little more.
    static void seconds(float s) { frames(static_cast<int>(std::ceil(s / kFrame - 1e-3f))); }

    static ScoreCounter* counters() { return ScoreCounter::shared(); }

    // A ground canvas of the design size, cleared to white, in the scene under the field.
    platform::RenderTexture* groundCanvas() {
        platform::RenderTexture* canvas = platform::RenderTexture::create(1366, 768);
        canvas->getSprite()->setAnchorPoint(platform::Vec2(0, 0));
        canvas->clear(1, 1, 1, 1);
        scene->addChild(canvas, -1);
        return canvas;
    }

    // The canvas pixels, top row first, four bytes each.
    struct Pixels {
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        // Whether any pixel in the square of half-side r around design point (x, y) differs from
        // white by more than `tolerance` in some channel.
        bool markedNear(float x, float y, float r, int tolerance = 3) const {
            for (int py = int(float(height) - y - r); py <= int(float(height) - y + r); ++py)
                for (int px = int(x - r); px <= int(x + r); ++px) {
                    if (px < 0 || py < 0 || px >= width || py >= height) continue;
                    const unsigned char* p = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
                    for (int c = 0; c < 3; ++c)
                        if (255 - p[c] > tolerance) return true;
                }
            return false;
        }
    };
    static Pixels read(platform::RenderTexture* canvas) {
        Pixels p;
        platform::Renderer* r = platform::Application::getInstance()->getRenderer();
        r->pushTarget(canvas->getTexture());
        EXPECT_TRUE(r->readPixels(p.rgba, p.width, p.height));
        r->popTarget();
        return p;
    }

    // The field's children at a depth.
    int childrenAt(int z) const {
        int n = 0;
        for (platform::Node* child : field->getChildren()) n += child->getLocalZOrder() == z;
        return n;
    }

    platform::Scene* scene = nullptr;
    board_test::RecordingScene* battle = nullptr;
    platform::Node* field = nullptr;
};

}  // namespace panel_test

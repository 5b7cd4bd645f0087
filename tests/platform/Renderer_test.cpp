#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "DrawFixture.h"
#include "platform/DrawNode.h"
#include "platform/FileUtils.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "platform/TextureCache.h"

using namespace platform;

namespace {

class RendererTest : public DrawFixture {
protected:
    // An untextured square of `side` units with its lower-left corner at (x, y).
    void square(float x, float y, float side, Color4B c) {
        Vertex q[4] = {{x, y, c.r, c.g, c.b, c.a, 0, 0},
                       {x + side, y, c.r, c.g, c.b, c.a, 0, 0},
                       {x, y + side, c.r, c.g, c.b, c.a, 0, 0},
                       {x + side, y + side, c.r, c.g, c.b, c.a, 0, 0}};
        renderer()->drawQuad(nullptr, BlendMode::Normal, q);
    }
    Picture read() {
        Picture p;
        EXPECT_TRUE(renderer()->readPixels(p.rgba, p.width, p.height));
        return p;
    }
};

}  // namespace

TEST_F(RendererTest, DesignPointsLandInTheLetterboxedViewportWithYUp) {
    renderer()->beginFrame();
    square(10, 10, 20, Color4B(255, 0, 0, 255));
    Picture p = read();
    renderer()->endFrame();
    ASSERT_EQ(p.width, 1366);
    ASSERT_EQ(p.height, 768);
    // Rows come top first: design y 20 is row 748.
    const unsigned char* px = &p.rgba[(size_t(748) * 1366 + 20) * 4];
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_TRUE(near(p.at(20, 40), 0, 0, 0, 0));

    // A design half as wide is centred with bars at the sides: the origin moves right by 341.5.
    renderer()->setDesignSize(Size(683, 768));
    renderer()->setClearColor(Color4B(0, 0, 80, 255));
    Rect v = renderer()->getViewport();
    EXPECT_FLOAT_EQ(v.origin.x, 341.5f);
    EXPECT_FLOAT_EQ(v.size.width, 683.f);
    Vec2 d = renderer()->windowToDesign(Vec2(341.5f + 100.f, 768.f - 50.f));
    EXPECT_NEAR(d.x, 100.f, 1e-3);
    EXPECT_NEAR(d.y, 50.f, 1e-3);
    renderer()->beginFrame();
    square(-30, 10, 40, Color4B(255, 255, 0, 255));   // partly outside the design area
    p = read();
    renderer()->endFrame();
    EXPECT_TRUE(near(p.at(341.5f + 5, 20), 255, 255, 0, 0)) << "inside the design area";
    EXPECT_TRUE(near(p.at(341.5f - 10, 20), 0, 0, 0, 0)) << "the bar is left black, nothing strays into it";
    EXPECT_TRUE(near(p.at(341.5f + 300, 300), 0, 0, 80, 0)) << "the design area takes the clear colour";
    EXPECT_TRUE(near(p.at(1366 - 10, 300), 0, 0, 0, 0));
}

TEST_F(RendererTest, TrianglesWithIndicesAndBadIndicesAreRefused) {
    renderer()->beginFrame();
    const Vertex tri[3] = {{100, 100, 0, 255, 0, 255, 0, 0}, {160, 100, 0, 255, 0, 255, 0, 0}, {100, 160, 0, 255, 0, 255, 0, 0}};
    const int order[3] = {0, 1, 2};
    renderer()->drawTriangles(nullptr, BlendMode::Normal, tri, 3, order, 3);
    const int bad[3] = {0, 1, 3};
    const Vertex other[3] = {{300, 100, 255, 0, 0, 255, 0, 0}, {360, 100, 255, 0, 0, 255, 0, 0}, {300, 160, 255, 0, 0, 255, 0, 0}};
    ::testing::internal::CaptureStderr();
    renderer()->drawTriangles(nullptr, BlendMode::Normal, other, 3, bad, 3);
    std::string log = ::testing::internal::GetCapturedStderr();
    Picture p = read();
    renderer()->endFrame();
    EXPECT_TRUE(near(p.at(110, 110), 0, 255, 0, 0));
    EXPECT_TRUE(near(p.at(150, 150), 0, 0, 0, 0)) << "beyond the hypotenuse";
    EXPECT_TRUE(near(p.at(310, 110), 0, 0, 0, 0)) << "an index out of range drops the draw";
    EXPECT_NE(log.find("out of range"), std::string::npos) << log;
}

TEST_F(RendererTest, OneBatchPerRunOfTextureAndBlendMode) {
    Texture* a = solid(255, 0, 0);
    Texture* b = solid(0, 255, 0);
    auto add = [&](Texture* t, BlendMode mode) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setBlendMode(mode);
        s->setPosition(100, 100);
        scene->addChild(s);
    };
    for (int i = 0; i < 50; ++i) add(a, BlendMode::Normal);
    director->drawScene();
    EXPECT_EQ(renderer()->getBatchCount(), 1) << "fifty sprites of one texture";

    add(b, BlendMode::Normal);              // texture change
    add(b, BlendMode::Additive);            // blend change
    add(b, BlendMode::Additive);
    DrawNode* shapes = DrawNode::create();  // untextured
    shapes->drawSolidRect(Vec2(0, 0), Vec2(5, 5), Color4F(1, 1, 1, 1));
    scene->addChild(shapes);
    add(a, BlendMode::Normal);
    director->drawScene();
    EXPECT_EQ(renderer()->getBatchCount(), 5);
}

TEST_F(RendererTest, TargetsNestAndMapDesignPointsToPixelsFromTheTop) {
    RefPtr<Texture> outer(Texture::createTarget(64, 32));
    RefPtr<Texture> inner(Texture::createTarget(16, 16));
    ASSERT_TRUE(outer && inner);
    EXPECT_TRUE(outer->isTarget());

    renderer()->pushTarget(outer.get());
    renderer()->clear(Color4B(0, 0, 255, 255));
    square(0, 0, 8, Color4B(255, 0, 0, 255));
    renderer()->pushTarget(inner.get());
    renderer()->clear(Color4B(0, 255, 0, 255));
    square(0, 0, 100, Color4B(255, 255, 255, 255));   // clipped to the inner target
    Picture in = read();
    renderer()->popTarget();
    square(56, 24, 8, Color4B(255, 255, 0, 255));     // the top-right corner
    Picture out = read();
    renderer()->popTarget();

    ASSERT_EQ(in.width, 16);
    EXPECT_TRUE(near(in.at(8, 8), 255, 255, 255, 0));
    ASSERT_EQ(out.width, 64);
    ASSERT_EQ(out.height, 32);
    EXPECT_TRUE(near(out.at(4, 4), 255, 0, 0, 0)) << "design (4, 4) is near the bottom row";
    EXPECT_EQ(out.rgba[(size_t(31) * 64 + 4) * 4 + 0], 255) << "the bottom row comes last";
    EXPECT_TRUE(near(out.at(60, 28), 255, 255, 0, 0)) << "the top row comes first";
    EXPECT_EQ(out.rgba[(size_t(1) * 64 + 60) * 4 + 1], 255);
    EXPECT_TRUE(near(out.at(30, 16), 0, 0, 255, 0)) << "the inner target drew nothing here";

    // Back on the window the mapping is the window's again.
    renderer()->beginFrame();
    square(10, 10, 20, Color4B(255, 0, 0, 255));
    Picture w = read();
    renderer()->endFrame();
    EXPECT_TRUE(near(w.at(20, 20), 255, 0, 0, 0));
}

TEST_F(RendererTest, ScreenshotHoldsTheRunningSceneAtDesignSize) {
    Sprite* s = Sprite::createWithTexture(solid(0, 200, 100));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(100, 50);
    s->setScale(40);
    scene->addChild(s);
    std::string path = std::string(ISLE_BINARY_DIR) + "/test-tmp/screenshot-" + std::to_string(::getpid()) + ".png";
    FileUtils::createDirectories(std::string(ISLE_BINARY_DIR) + "/test-tmp");
    ASSERT_TRUE(renderer()->saveScreenshot(path));

    // Read it back by showing it as the whole scene.
    scene->removeAllChildren();
    Sprite* shot = Sprite::create(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getContentSize(), Size(1366, 768));
    shot->setAnchorPoint(Vec2(0, 0));
    scene->addChild(shot);
    Picture p = frame();
    EXPECT_TRUE(near(p.at(120, 70), 0, 200, 100));
    EXPECT_TRUE(near(p.at(90, 70), 0, 0, 0));
    TextureCache::getInstance()->removeTextureForKey(path);
    std::remove(path.c_str());
}

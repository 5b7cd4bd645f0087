/*
 * Draws quads, triangles and sprites through the renderer and checks the pixels read back, the
 * number of batches sent and what is refused. Tests that call the renderer directly draw between
 * beginFrame and endFrame, or between pushTarget and popTarget, and read the pixels before closing
 * that pair; tests that go through the scene add sprites and let the fixture or the director draw.
 * Design coordinates have y up while pixel rows come top first, so comparisons by row index turn y
 * round. Later tests check that leaving out, cutting and reordering geometry keeps the picture the
 * same.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

#include "DrawFixture.h"
#include "platform/AutoreleasePool.h"
#include "platform/DrawNode.h"
#include "platform/FileUtils.h"
#include "platform/RefPtr.h"
#include "platform/RenderTexture.h"
#include "platform/Sprite.h"
#include "platform/TextureCache.h"

using namespace platform;

namespace {

class RendererTest : public DrawFixture {
protected:
    // An untextured square of `side` units with its lower-left corner at (x, y).
    void square(float x, float y, float side, Color4B c) {
        // The corners go lower left, lower right, upper left, upper right, the order drawQuad is
        // given throughout these tests. The texture coordinates stay 0 as there is no texture to
        // read.
        Vertex q[4] = {{x, y, c.r, c.g, c.b, c.a, 0, 0},
                       {x + side, y, c.r, c.g, c.b, c.a, 0, 0},
                       {x, y + side, c.r, c.g, c.b, c.a, 0, 0},
                       {x + side, y + side, c.r, c.g, c.b, c.a, 0, 0}};
        renderer()->drawQuad(nullptr, BlendMode::Normal, q);
    }
    // Reads the target being drawn to at the moment, so it has to come before endFrame or
    // popTarget.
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
    // The window's y runs down from the top: 768 - 50 is 50 units up in the design, and the left
    // bar's 341.5 comes off x.
    Vec2 d = renderer()->windowToDesign(Vec2(341.5f + 100.f, 768.f - 50.f));
    EXPECT_NEAR(d.x, 100.f, 1e-3);
    EXPECT_NEAR(d.y, 50.f, 1e-3);
    renderer()->beginFrame();
    // It spans -30 to 10, so 10 units show, at window x 341.5 to 351.5. The probes at 346.5 and
    // 331.5 lie on either side of the edge.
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
    // In another place and colour, so that its missing pixels cannot be confused with the first
    // triangle's.
    const Vertex other[3] = {{300, 100, 255, 0, 0, 255, 0, 0}, {360, 100, 255, 0, 0, 255, 0, 0}, {300, 160, 255, 0, 0, 255, 0, 0}};
    ::testing::internal::CaptureStderr();
    renderer()->drawTriangles(nullptr, BlendMode::Normal, other, 3, bad, 3);
    std::string log = ::testing::internal::GetCapturedStderr();
    Picture p = read();
    renderer()->endFrame();
    EXPECT_TRUE(near(p.at(110, 110), 0, 255, 0, 0));
    // The hypotenuse is x + y = 260, and 150 + 150 is beyond it.
    EXPECT_TRUE(near(p.at(150, 150), 0, 0, 0, 0)) << "beyond the hypotenuse";
    EXPECT_TRUE(near(p.at(310, 110), 0, 0, 0, 0)) << "an index out of range drops the draw";
    EXPECT_NE(log.find("out of range"), std::string::npos) << log;
}

TEST_F(RendererTest, OneBatchPerRunOfTextureAndBlendMode) {
    Texture* a = solid(255, 0, 0);
    Texture* b = solid(0, 255, 0);
    // The sprites share one spot, so they overlap and the renderer cannot swap them to save
    // batches; the counts then follow the drawing order.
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
    // The fifty with a, b normal, the two additive b, the shape and the last a. The last one uses
    // the first batch's texture but must stay on top of the b sprites it overlaps.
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
    // Draws now go to the inner target until it is popped. Each push needs its own pop, or the
    // window would not be the target again further down.
    renderer()->pushTarget(inner.get());
    renderer()->clear(Color4B(0, 255, 0, 255));
    square(0, 0, 100, Color4B(255, 255, 255, 255));   // clipped to the inner target
    Picture in = read();
    renderer()->popTarget();
    // 56 + 8 and 24 + 8 meet the outer target's size of 64 × 32 exactly, which shows that the
    // outer mapping is back.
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
    // The process id keeps test processes running at the same time from writing the same file.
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
    // The cache holds the picture under its path; it is dropped together with the file so that no
    // entry outlives it.
    TextureCache::getInstance()->removeTextureForKey(path);
    std::remove(path.c_str());
}

// ---- What the renderer leaves out, cuts or reorders must not change the picture.

namespace {

// What `draw` draws into a fresh target of side × side pixels cleared to transparent.
Picture drawnInto(Renderer& renderer, int side, const std::function<void()>& draw) {
    // The pixels are read into p before popTarget, and the target itself is released on return.
    // Without a target the picture stays empty, which a caller can catch by checking its width.
    RefPtr<Texture> target(Texture::createTarget(side, side));
    Picture p;
    if (!target) return p;
    renderer.pushTarget(target.get());
    renderer.clear(Color4B(0, 0, 0, 0));
    draw();
    EXPECT_TRUE(renderer.readPixels(p.rgba, p.width, p.height));
    renderer.popTarget();
    return p;
}

// A 16 × 16 picture shading from corner to corner, partly see-through, smooth filtering.
Texture* gradient() {
    unsigned char px[16 * 16 * 4];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = &px[(y * 16 + x) * 4];
            // Colour and alpha change with the position, so a wrong texture coordinate at a cut
            // edge shows as a wrong colour. Alpha falls from 255 at the left to 135 at the right.
            p[0] = (unsigned char)(x * 16);
            p[1] = (unsigned char)(y * 16);
            p[2] = 128;
            p[3] = (unsigned char)(255 - x * 8);
        }
    }
    return Texture::createFromPixels(px, 16, 16);
}

}  // namespace

TEST_F(RendererTest, SeeThroughTexelsAndTargetsAreStillBlended) {
    Sprite* ground = Sprite::createWithTexture(solid(255, 0, 0));
    ground->setPosition(300, 300);
    ground->setScale(400);
    scene->addChild(ground);

    // Opaque green beside a transparent blue texel, scaled up crisp.
    const unsigned char halves[8] = {0, 255, 0, 255, 0, 0, 255, 0};
    Texture* half = Texture::createFromPixels(halves, 2, 1);
    ASSERT_NE(half, nullptr);
    // Without this the two texels would run into each other when blown up 40 times. The border
    // lies at x 200, midway between the probes at 180 and 220.
    half->setSmooth(false);
    Sprite* twoTexels = Sprite::createWithTexture(half);
    twoTexels->setPosition(200, 300);
    twoTexels->setScale(40);
    scene->addChild(twoTexels);

    // A canvas cleared transparent with a green square in it, and one cleared opaque blue and
    // then transparent again.
    RenderTexture* painted = RenderTexture::create(40, 40);
    painted->clear(0, 0, 0, 0);
    painted->begin();
    Sprite* dab = Sprite::createWithTexture(solid(0, 255, 0));
    // Covers 5 to 15 on the canvas. Centred on (300, 300) the canvas starts at 280, so the dab's
    // middle shows at (290, 290).
    dab->setPosition(10, 10);
    dab->setScale(10);
    painted->visitNode(dab);
    painted->end();
    painted->setPosition(300, 300);
    scene->addChild(painted);
    RenderTexture* cleared = RenderTexture::create(40, 40);
    // The opaque clear must leave no mark: a canvas still taken for opaque would hide the ground
    // at (400, 300).
    cleared->clear(0, 0, 1, 1);
    cleared->clear(0, 0, 0, 0);
    cleared->setPosition(400, 300);
    scene->addChild(cleared);

    Picture p = frame();
    EXPECT_TRUE(near(p.at(180, 300), 0, 255, 0));
    EXPECT_TRUE(near(p.at(220, 300), 255, 0, 0)) << "the transparent texel shows the ground";
    EXPECT_TRUE(near(p.at(290, 290), 0, 255, 0));
    EXPECT_TRUE(near(p.at(310, 310), 255, 0, 0)) << "the canvas is transparent around its drawing";
    EXPECT_TRUE(near(p.at(400, 300), 255, 0, 0)) << "cleared transparent after opaque";
}

TEST_F(RendererTest, TrianglesAcrossTheTargetsEdgesAreDrawnAsTheyAreInside) {
    // The same drawing in a small target, which it overhangs on every side, and in a large one
    // that holds it whole, 96 pixels further up and right: where the small one shows it, both
    // must agree.
    const int kShift = 96;
    RefPtr<Texture> picture(gradient());
    // Returns the drawing as a function to run later, once drawnInto has set its target. The shift
    // is copied into it because the parameter is gone by then.
    auto sprite = [&](float shift) {
        return [this, &picture, shift] {
            RefPtr<Sprite> s(Sprite::createWithTexture(picture.get()));
            s->setPosition(20 + shift, 40 + shift);
            s->setScale(5);   // 80 × 80, reaching past the left, top and bottom of 64 × 64
            s->setRotation(30);
            s->visit(*renderer(), AffineTransform::identity(), 255, Color3B::white());
        };
    };
    // A shift by whole pixels keeps the pixel centres at the same places within the drawing, so
    // both targets sample it alike. Shifted, the turned sprite reaches from about 61 to 171 across
    // and 81 to 191 up, inside 256.
    Picture small = drawnInto(*renderer(), 64, sprite(0));
    Picture large = drawnInto(*renderer(), 256, sprite(kShift));
    ASSERT_EQ(small.width, 64);
    ASSERT_EQ(large.width, 256);

    // A triangle of three colours, across the right edge.
    auto triangle = [&](float shift) {
        return [this, shift] {
            const Vertex corners[3] = {{30 + shift, 5 + shift, 255, 0, 0, 255, 0, 0},
                                       {110 + shift, 30 + shift, 0, 255, 0, 200, 0, 0},
                                       {40 + shift, 60 + shift, 0, 0, 255, 120, 0, 0}};
            renderer()->drawTriangles(nullptr, BlendMode::Normal, corners, 3, nullptr, 0);
        };
    };
    Picture smallTri = drawnInto(*renderer(), 64, triangle(0));
    Picture largeTri = drawnInto(*renderer(), 256, triangle(kShift));

    // A cut edge is the old one to within rounding: a pixel centre right on it may change sides.
    auto compare = [&](const Picture& a, const Picture& b, const char* what) {
        int drawn = 0, coverage = 0, colour = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const unsigned char* pa = &a.rgba[(size_t(y) * 64 + x) * 4];
                // Row 0 of the small picture is 63 pixels above its bottom row. In the large one
                // that is 63 + 96 = 159 above, which is row 255 - 159 = 96, the same as 0 + 256 -
                // 64 - 96.
                const unsigned char* pb = &b.rgba[(size_t(y + 256 - 64 - kShift) * 256 + x + kShift) * 4];
                if (pa[3] != 0) ++drawn;
                // One picture has something here and the other nothing. Such pixels are counted
                // apart, since comparing their colours would say nothing more.
                if ((pa[3] == 0) != (pb[3] == 0)) {
                    ++coverage;
                    continue;
                }
                for (int c = 0; c < 4; ++c)
                    if (std::abs(int(pa[c]) - int(pb[c])) > 2) {
                        ++colour;
                        break;
                    }
            }
        }
        // Out of 4096 pixels; two empty pictures would agree perfectly.
        EXPECT_GT(drawn, 600) << what;
        EXPECT_LE(coverage, 4) << what;
        EXPECT_EQ(colour, 0) << what;
    };
    compare(small, large, "sprite");
    compare(smallTri, largeTri, "triangle");
    EXPECT_NE(small.at(1, 40).a, 0) << "the sprite reaches the left edge";
    EXPECT_NE(smallTri.at(63, 30).a, 0) << "the triangle reaches the right edge";
}

TEST_F(RendererTest, GeometryOutsideTheDesignAreaIsLeftOutAndPartlyOutsideIsDrawn) {
    renderer()->setClearColor(Color4B(0, 0, 80, 255));
    Texture* yellow = solid(255, 255, 0);
    auto square = [&](float x, float y, float side) {
        Sprite* s = Sprite::createWithTexture(yellow);
        s->setPosition(x, y);
        s->setScale(side);
        scene->addChild(s);
        return s;
    };
    // This one spans x -125 to -75, left of the screen; the next spans y 875 to 925, above 768.
    square(-100, 300, 50);
    square(700, 900, 50);
    Picture p = frame();
    EXPECT_EQ(renderer()->getBatchCount(), 0) << "nothing on screen, nothing sent";
    EXPECT_TRUE(near(p.at(0.5f, 0.5f), 0, 0, 80, 0)) << "without bars the clear colour fills the window";
    EXPECT_TRUE(near(p.at(1365.5f, 767.5f), 0, 0, 80, 0));

    // Overhanging each side by all but a few pixels.
    scene->removeAllChildren();
    // It spans -45 to 5, so five units show: the probe at 2 is yellow and the one at 8 is not.
    square(-20, 300, 50);
    square(1386, 300, 50);
    square(600, -20, 50);
    square(600, 788, 50);
    p = frame();
    EXPECT_EQ(renderer()->getBatchCount(), 1);
    EXPECT_TRUE(near(p.at(2, 300), 255, 255, 0, 0));
    EXPECT_TRUE(near(p.at(1363, 300), 255, 255, 0, 0));
    EXPECT_TRUE(near(p.at(600, 2), 255, 255, 0, 0));
    EXPECT_TRUE(near(p.at(600, 766), 255, 255, 0, 0));
    EXPECT_TRUE(near(p.at(8, 300), 0, 0, 80, 0)) << "and no further";

    // With bars, what lies on a bar only is left out too.
    scene->removeAllChildren();
    renderer()->setDesignSize(Size(683, 768));
    // In the window this is x 216.5 to 266.5, on the left bar, so leaving it out takes the design
    // area's edge as the limit and not the window's.
    square(-100, 300, 50);
    frame();
    EXPECT_EQ(renderer()->getBatchCount(), 0);
}

TEST_F(RendererTest, DrawsOfTwoTexturesShareBatchesWhereTheyDoNotOverlap) {
    Texture* a = solid(255, 0, 0);
    Texture* b = solid(0, 0, 255);
    auto add = [&](Texture* t, float x, float side) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(x, 300);
        s->setScale(side);
        scene->addChild(s);
    };
    // A row of red and blue apart from each other: two batches.
    for (int i = 0; i < 10; ++i) add(i % 2 ? b : a, 50 + 40 * i, 20);
    Picture p = frame();
    // Drawn strictly in order, the alternating row would need ten. With gaps of 20 units between
    // neighbours the reds can go first and the blues after them.
    EXPECT_EQ(renderer()->getBatchCount(), 2);
    EXPECT_TRUE(near(p.at(50, 300), 255, 0, 0, 0));
    EXPECT_TRUE(near(p.at(90, 300), 0, 0, 255, 0));
    EXPECT_TRUE(near(p.at(410, 300), 0, 0, 255, 0));

    // Overlapping ones keep their order: red, blue over it, red over the blue.
    add(a, 500, 40);
    add(b, 510, 40);
    // It overlaps the blue from 500 to 530 and has to lie over it, so it cannot go back to the red
    // batch, which is drawn before the blue one.
    add(a, 520, 40);
    p = frame();
    EXPECT_EQ(renderer()->getBatchCount(), 3) << "the first red joins the row's batch, the last cannot";
    EXPECT_TRUE(near(p.at(485, 300), 255, 0, 0, 0));
    EXPECT_TRUE(near(p.at(495, 300), 0, 0, 255, 0));
    EXPECT_TRUE(near(p.at(525, 300), 255, 0, 0, 0));
    EXPECT_TRUE(near(p.at(535, 300), 255, 0, 0, 0));
}

TEST_F(RendererTest, ATextureReleasedWhileQueuedIsDrawnFirst) {
    RefPtr<Texture> green(solid(0, 255, 0));
    AutoreleasePool::getInstance()->clear();   // only the holder keeps it
    renderer()->beginFrame();
    Vertex q[4] = {{100, 100, 255, 255, 255, 255, 0, 1},
                   {120, 100, 255, 255, 255, 255, 1, 1},
                   {100, 120, 255, 255, 255, 255, 0, 0},
                   {120, 120, 255, 255, 255, 255, 1, 0}};
    renderer()->drawQuad(green.get(), BlendMode::Normal, q);
    square(500, 300, 10, Color4B(255, 255, 255, 255));   // queued after the green
    // The last reference goes while the quad may still wait in the queue, so the renderer has to
    // draw it before the texture is gone.
    green = nullptr;
    Picture p = read();
    renderer()->endFrame();
    EXPECT_TRUE(near(p.at(110, 110), 0, 255, 0, 0));
    EXPECT_TRUE(near(p.at(505, 305), 255, 255, 255, 0));
}

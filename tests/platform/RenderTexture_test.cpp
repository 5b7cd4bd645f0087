#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "platform/RefPtr.h"
#include "platform/RenderTexture.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

class RenderTextureTest : public DrawFixture {
protected:
    // A solid square sprite of `side` units centred on (x, y).
    static Sprite* square(float x, float y, float side, unsigned char r, unsigned char g, unsigned char b) {
        Sprite* s = Sprite::createWithTexture(solid(r, g, b));
        s->setPosition(x, y);
        s->setScale(side);
        return s;
    }
};

}  // namespace

TEST_F(RenderTextureTest, DrawingInTwiceKeepsBothAndTheSpriteShowsItUpright) {
    RenderTexture* canvas = RenderTexture::create(200, 100);
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->getTexture(), nullptr);
    EXPECT_EQ(canvas->getSprite()->getParent(), canvas);
    EXPECT_TRUE(canvas->getSprite()->getTexture()->isSmooth());
    canvas->getSprite()->setAnchorPoint(Vec2(0, 0));
    canvas->setPosition(300, 300);
    scene->addChild(canvas);

    // Painted while no frame is being drawn and the director's drawing is off, as the game does
    // during its updates.
    director->setDrawEnabled(false);
    canvas->begin();
    canvas->clear(1, 1, 1, 1);
    Sprite* low = square(20, 20, 20, 255, 0, 0);   // near the bottom left of the canvas
    low->visit(*canvas->getRenderer(), AffineTransform::identity(), 255, Color3B::white());
    canvas->end();
    director->stepFrame(1.f / 45);

    canvas->begin();
    canvas->visitNode(square(180, 80, 20, 0, 0, 255));   // near the top right
    canvas->end();
    director->setDrawEnabled(true);

    Picture p = frame();
    EXPECT_TRUE(near(p.at(320, 320), 255, 0, 0)) << "the first drawing is still there";
    EXPECT_TRUE(near(p.at(480, 380), 0, 0, 255)) << "the second one, upright (top right stays top right)";
    EXPECT_TRUE(near(p.at(400, 350), 255, 255, 255)) << "the clear colour";
    EXPECT_TRUE(near(p.at(290, 350), 0, 0, 0)) << "outside the canvas";
}

TEST_F(RenderTextureTest, NodesAreDrawnWhereTheyLieInTheirParent) {
    Node* layer = Node::create();
    layer->setPosition(50, 40);
    scene->addChild(layer);
    Sprite* piece = square(30, 20, 10, 0, 255, 0);   // world centre (80, 60)
    layer->addChild(piece);

    RenderTexture* canvas = RenderTexture::create(160, 120);
    canvas->begin();
    canvas->visitNode(piece);
    canvas->end();
    piece->removeFromParent();

    // The canvas's sprite is taken out and shown alone, as the pause screen does.
    RefPtr<Sprite> shot(canvas->getSprite());
    shot->removeFromParent();
    shot->setAnchorPoint(Vec2(0, 0));
    shot->setPosition(0, 0);
    scene->addChild(shot.get());
    Picture p = frame();
    EXPECT_TRUE(near(p.at(80, 60), 0, 255, 0));
    EXPECT_TRUE(near(p.at(60, 60), 0, 0, 0)) << "transparent where nothing was drawn";
}

TEST_F(RenderTextureTest, ClearReplacesWhatWasDrawn) {
    scene->addChild(square(100, 100, 100, 90, 90, 90));   // ground below the canvas
    RenderTexture* canvas = RenderTexture::create(40, 40);
    canvas->setPosition(100, 100);   // its sprite is centred on it
    scene->addChild(canvas);
    canvas->begin();
    canvas->visitNode(square(10, 20, 20, 255, 0, 0));   // left half
    canvas->end();
    EXPECT_TRUE(near(frame().at(90, 100), 255, 0, 0));

    canvas->clear(Color4B(0, 0, 0, 0));   // also outside begin/end
    canvas->begin();
    canvas->visitNode(square(30, 20, 20, 0, 0, 255));   // right half
    canvas->end();
    Picture p = frame();
    EXPECT_TRUE(near(p.at(90, 100), 90, 90, 90)) << "cleared to transparent";
    EXPECT_TRUE(near(p.at(110, 100), 0, 0, 255));
}

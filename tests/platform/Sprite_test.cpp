/*
 * Puts small textures on sprites, renders a frame and compares the pixels at chosen points with
 * colours worked out by hand. Placement runs as a table of cases, each adding its own nodes to an
 * emptied scene; tint, opacity and blending are measured against the black background or a grey
 * ground. A Picture shows the scene as it was when frame() ran, so a later change needs a new
 * frame before it can be probed. The file lookup test renders nothing and reads the log instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrame.h"

using namespace platform;

namespace {

// A point in scene units, with y growing upwards, and the colour expected there.
struct Probe {
    float x, y;
    Rgba color;
};

// K, black, is what a point shows when no sprite covers it.
const Rgba R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, W{255, 255, 255, 255}, K{0, 0, 0, 255};

// One way of placing the texture; the probes have to tell the right placement from a mirrored,
// turned or shifted one.
struct PlacementCase {
    const char* name;
    // Puts a sprite of the quadrant texture into the scene.
    std::function<void(Scene*, Texture*)> place;
    std::vector<Probe> probes;
};

class SpriteTest : public DrawFixture {};

}  // namespace

// The quadrant texture (red, green / blue, white) scaled by 20 to 40 × 40 units, placed in
// different ways; the probes sit in the middle of each quadrant and just outside the picture.
TEST_F(SpriteTest, CornersFollowTheWholeWorldTransform) {
    const std::vector<PlacementCase> cases = {
        {"centre anchor by default",
         [](Scene* s, Texture* t) {
             // The 2 by 2 texture becomes 40 by 40 around (200, 200) and so spans 180 to 220; the
             // probes at x 175 and 225 fall outside.
             Sprite* sp = Sprite::createWithTexture(t);
             sp->setPosition(200, 200);
             sp->setScale(20);
             s->addChild(sp);
         },
         {{190, 210, R}, {210, 210, G}, {190, 190, B}, {210, 190, W}, {175, 200, K}, {225, 200, K}}},
        {"anchor at the lower left",
         [](Scene* s, Texture* t) {
             Sprite* sp = Sprite::createWithTexture(t);
             // With this anchor the position is the picture's lower left corner, so it spans 200
             // to 240 and (195, 195) stays black.
             sp->setAnchorPoint(Vec2(0, 0));
             sp->setPosition(200, 200);
             sp->setScale(20);
             s->addChild(sp);
         },
         {{210, 230, R}, {230, 230, G}, {210, 210, B}, {230, 210, W}, {195, 195, K}}},
        {"rotated 90 degrees clockwise",
         [](Scene* s, Texture* t) {
             Sprite* sp = Sprite::createWithTexture(t);
             sp->setPosition(200, 200);
             sp->setScale(20);
             // A positive angle turns clockwise: red moves from the upper left to the upper right,
             // and blue takes its place.
             sp->setRotation(90);
             s->addChild(sp);
         },
         {{190, 210, B}, {210, 210, R}, {210, 190, G}, {190, 190, W}}},
        {"scaled 2 by 0.5",
         [](Scene* s, Texture* t) {
             Sprite* sp = Sprite::createWithTexture(t);
             sp->setPosition(200, 200);
             // Gives 80 by 20 units, x from 160 to 240 and y from 190 to 210, so y 213 and x 157
             // lie just outside.
             sp->setScale(40, 10);
             s->addChild(sp);
         },
         {{170, 205, R}, {230, 205, G}, {170, 195, B}, {230, 195, W}, {200, 213, K}, {157, 200, K}}},
        {"flipped in x",
         [](Scene* s, Texture* t) {
             Sprite* sp = Sprite::createWithTexture(t);
             sp->setPosition(200, 200);
             sp->setScale(20);
             // Mirrors the picture within its own box: the colours swap sides, but the area
             // covered stays the same.
             sp->setFlippedX(true);
             s->addChild(sp);
         },
         {{190, 210, G}, {210, 210, R}, {190, 190, W}, {210, 190, B}}},
        {"flipped in y",
         [](Scene* s, Texture* t) {
             Sprite* sp = Sprite::createWithTexture(t);
             sp->setPosition(200, 200);
             sp->setScale(20);
             sp->setFlippedY(true);
             s->addChild(sp);
         },
         {{190, 210, B}, {210, 210, W}, {190, 190, R}, {210, 190, G}}},
        {"inside a moved and scaled parent",
         [](Scene* s, Texture* t) {
             Node* parent = Node::create();
             parent->setPosition(100, 100);
             parent->setScale(2);
             Sprite* sp = Sprite::createWithTexture(t);
             // In the scene this is 100 + 2 * 50 = 200 at a scale of 2 * 10 = 20, the same square
             // as in the first case.
             sp->setPosition(50, 50);
             sp->setScale(10);
             parent->addChild(sp);
             s->addChild(parent);
         },
         {{190, 210, R}, {210, 210, G}, {190, 190, B}, {210, 190, W}, {175, 200, K}}},
        {"trimmed frame drawn at its offset",
         [](Scene* s, Texture* t) {
             // Only the red texel of an original 4 × 4 picture, its centre 1 right and 1 up.
             Sprite* sp = Sprite::createWithSpriteFrame(SpriteFrame::create(t, Rect(0, 0, 1, 1), Vec2(1, 1), Size(4, 4)));
             // The box keeps the original 4 by 4 size, 180 to 220 once scaled by 10. The texel's
             // middle lands at 200 + 1 * 10 = 210 and it covers 205 to 215, so the box's own
             // middle at (200, 200) is black and so is x 216.
             EXPECT_EQ(sp->getContentSize(), Size(4, 4));
             sp->setPosition(200, 200);
             sp->setScale(10);
             s->addChild(sp);
         },
         {{210, 210, R}, {200, 200, K}, {190, 190, K}, {216, 210, K}}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the previous case's sprite would still be drawn and could colour the probes
        // meant to be black.
        scene->removeAllChildren();
        c.place(scene, quadrants());
        Picture p = frame();
        for (const Probe& probe : c.probes)
            EXPECT_TRUE(near(p.at(probe.x, probe.y), probe.color.r, probe.color.g, probe.color.b, 0))
                << "at (" << probe.x << ", " << probe.y << ")";
    }
}

TEST_F(SpriteTest, ColourAndDisplayedOpacityGoIntoTheVertices) {
    // Hands back the sprite after adding it, so the callers can tint or fade it in place.
    auto square = [&](Node* parent, float x, float y) {
        Sprite* sp = Sprite::createWithTexture(solid(255, 255, 255));
        sp->setPosition(x, y);
        sp->setScale(30);
        parent->addChild(sp);
        return sp;
    };
    square(scene, 100, 100)->setColor(Color3B(128, 64, 255));
    square(scene, 200, 100)->setOpacity(128);
    Node* half = Node::create();
    half->setOpacity(128);
    scene->addChild(half);
    square(half, 300, 100);   // the parent's opacity cascades
    Sprite* hidden = square(scene, 400, 100);
    hidden->setOpacity(0);

    Picture p = frame();
    EXPECT_TRUE(near(p.at(100, 100), 128, 64, 255));
    // White at opacity 128 over black gives 255 * 128 / 255 = 128 in each channel.
    EXPECT_TRUE(near(p.at(200, 100), 128, 128, 128));
    EXPECT_TRUE(near(p.at(300, 100), 128, 128, 128));
    EXPECT_TRUE(near(p.at(400, 100), 0, 0, 0, 0));
}

TEST_F(SpriteTest, AdditiveBlendingAddsToWhatIsBelowAndNormalBlendsOver) {
    Sprite* ground = Sprite::createWithTexture(solid(255, 255, 255));
    ground->setColor(Color3B(100, 100, 100));
    ground->setPosition(300, 300);
    ground->setScale(200);
    // Added before the squares so that it is drawn beneath them and they have something to blend
    // with.
    scene->addChild(ground);
    auto over = [&](float x, Color3B colour, uint8_t opacity, BlendMode blend) {
        Sprite* sp = Sprite::createWithTexture(solid(255, 255, 255));
        sp->setColor(colour);
        sp->setOpacity(opacity);
        sp->setBlendMode(blend);
        sp->setPosition(x, 300);
        sp->setScale(20);
        scene->addChild(sp);
    };
    over(250, Color3B(50, 20, 200), 255, BlendMode::Additive);
    over(300, Color3B(50, 20, 200), 128, BlendMode::Additive);
    over(350, Color3B(255, 0, 0), 128, BlendMode::Normal);

    Picture p = frame();
    // Each channel is added to the ground's 100: 150, 120, and 300 held at 255.
    EXPECT_TRUE(near(p.at(250, 300), 150, 120, 255));
    // Opacity scales what is added: about half of 50, 20 and 200 puts 25, 10 and 100 on top of
    // 100.
    EXPECT_TRUE(near(p.at(300, 300), 125, 110, 200));
    // Normal blending also dims the ground: red is 128 + 100 * 127 / 255, about 178, and the other
    // channels keep about 50.
    EXPECT_TRUE(near(p.at(350, 300), 178, 50, 50));
    EXPECT_TRUE(near(p.at(300, 250), 100, 100, 100)) << "the ground itself";
}

TEST_F(SpriteTest, FramesTexturesAndRectsSetTheContent) {
    Texture* t = quadrants();
    Sprite* sp = Sprite::create();
    EXPECT_EQ(sp->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sp->getTexture(), nullptr);
    sp->setTexture(t);
    EXPECT_EQ(sp->getContentSize(), Size(2, 2));
    // Narrows the sprite to one texel of the texture it already has; the content size follows the
    // rectangle.
    sp->setTextureRect(Rect(1, 0, 1, 1));   // the green texel
    EXPECT_EQ(sp->getContentSize(), Size(1, 1));
    EXPECT_EQ(sp->getTexture(), t);
    sp->setPosition(500, 500);
    sp->setScale(20);
    scene->addChild(sp);

    // An empty sprite draws only its children.
    Sprite* empty = Sprite::create();
    empty->setPosition(600, 500);
    Sprite* child = Sprite::createWithTexture(solid(0, 0, 255));
    child->setScale(10);
    empty->addChild(child);
    scene->addChild(empty);

    Picture p = frame();
    EXPECT_TRUE(near(p.at(500, 500), 0, 255, 0, 0));
    EXPECT_TRUE(near(p.at(600, 500), 0, 0, 255, 0));

    // A null frame takes the texture away while the sprite stays in the scene, so the next frame
    // shows black where green was.
    sp->setSpriteFrame(nullptr);
    EXPECT_EQ(sp->getTexture(), nullptr);
    EXPECT_TRUE(near(frame().at(500, 500), 0, 0, 0, 0));
}

TEST_F(SpriteTest, FromFileLooksUpThePackagedNameAndMissingFilesLogOncePerName) {
    Sprite* sp = Sprite::create("sheets/good.png");
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->getContentSize(), Size(16, 8));

    // A name of its own each run: the process remembers the names it has reported.
    static int run = 0;
    // The counter is static so that repeating the test within one process still asks for a new
    // name.
    const std::string missing = "sheets/no-such-picture-" + std::to_string(++run) + ".png";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create(missing), nullptr);
    // The second call fails like the first but must add nothing to the log.
    EXPECT_EQ(Sprite::create(missing), nullptr);
    std::string log = ::testing::internal::GetCapturedStderr();
    size_t first = log.find(missing);
    // Has to stop the test here: npos + 1 wraps to 0, and the search below would then pass
    // although nothing was logged.
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << "logged twice:\n" << log;
}

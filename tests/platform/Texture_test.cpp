/*
 * Checks how textures are made from files, pixels and targets, and what happens to them when the
 * window closes and a new one opens. Results are read in two ways: from the texture's own figures,
 * and from the pixels of a drawn frame with a scaled-up sprite in it. Expected failures are
 * checked by their null or empty result together with the captured error log.
 */
#include <gtest/gtest.h>

#include <string>

#include "DrawFixture.h"
#include "platform/RefPtr.h"
#include "platform/RenderTexture.h"
#include "platform/Sprite.h"
#include "platform/SpriteSheet.h"
#include "platform/TextureCache.h"

using namespace platform;

namespace {

class TextureTest : public DrawFixture {};

}  // namespace

TEST_F(TextureTest, FilesDecodeToTheirPixelSize) {
    std::string path = FileUtils::getInstance()->fullPathForFilename("sheets/good.png");
    Texture* t = Texture::createFromFile(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 16);
    EXPECT_EQ(t->getPixelsHigh(), 8);
    EXPECT_EQ(t->getPath(), path);
    EXPECT_TRUE(t->isSmooth());
    EXPECT_FALSE(t->isTarget());
    t->setSmooth(false);
    EXPECT_FALSE(t->isSmooth());

    // JPEG (the ground pictures) as well, opaque.
    Texture* jpeg = Texture::createFromFile(FileUtils::getInstance()->fullPathForFilename("sheets/red.jpg"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->getContentSize(), Size(6, 3));
    Sprite* s = Sprite::createWithTexture(jpeg);
    s->setPosition(100, 100);
    s->setScale(10);
    scene->addChild(s);
    // At scale 10 the 6 x 3 picture covers 60 x 30 units round (100, 100), so the sample is taken
    // at its centre. JPEG is lossy, hence the margin of 6 on the red.
    EXPECT_TRUE(near(frame().at(100, 100), 255, 0, 0, 6));

    ::testing::internal::CaptureStderr();
    // Three kinds of unusable input give null: a file that is no picture, a target of zero width
    // and missing pixels. The log has to name the file.
    EXPECT_EQ(Texture::createFromFile(FileUtils::getInstance()->fullPathForFilename("sheets/good.plist")), nullptr);
    EXPECT_EQ(Texture::createTarget(0, 10), nullptr);
    EXPECT_EQ(Texture::createFromPixels(nullptr, 4, 4), nullptr);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("good.plist"), std::string::npos) << log;
}

// Pure model tests run without a window: everything that needs a texture fails quietly, and a
// window opened later works with fresh textures.
TEST_F(TextureTest, WithoutAWindowTexturesFailCleanlyAndComeBackWithTheNextWindow) {
    Texture* cached = TextureCache::getInstance()->addImage("sheets/good.png");
    ASSERT_NE(cached, nullptr);
    // The held reference carries this sprite over the reset, so that it can be drawn later when
    // its texture is gone.
    RefPtr<Sprite> before(Sprite::createWithTexture(quadrants()));
    director->reset();
    Application::getInstance()->closeWindow();
    ASSERT_EQ(director->getRenderer(), nullptr);

    ::testing::internal::CaptureStderr();
    const unsigned char px[4] = {1, 2, 3, 4};
    EXPECT_EQ(Texture::createFromPixels(px, 1, 1), nullptr);
    EXPECT_EQ(Texture::createTarget(8, 8), nullptr);
    EXPECT_EQ(Sprite::create("sheets/res/plist/mini.png"), nullptr);
    // The sheet loader reports failure by an empty result, not by null, and names the sheet in the
    // log.
    EXPECT_TRUE(SpriteSheet::load("sheets/res/plist/mini.plist").empty());
    RenderTexture* canvas = RenderTexture::create(32, 16);
    ASSERT_NE(canvas, nullptr) << "the node is made, drawing into it does nothing";
    EXPECT_EQ(canvas->getSprite()->getContentSize(), Size(32, 16));
    canvas->begin();
    canvas->clear(1, 0, 0, 1);
    canvas->end();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no window"), std::string::npos) << log;
    EXPECT_NE(log.find("mini.plist"), std::string::npos) << log;

    openWindow();
    // The reset ended the old scene, so the fixture's `scene` has to point to a new one before
    // sprites are added to it.
    director->runWithScene(scene = Scene::create());
    Texture* again = TextureCache::getInstance()->addImage("sheets/good.png");
    ASSERT_NE(again, nullptr);
    Sprite* reloaded = Sprite::createWithTexture(again);   // red in its top-left 4 x 4 texels
    reloaded->setAnchorPoint(Vec2(0, 0));
    reloaded->setPosition(300, 100);
    reloaded->setScale(10);
    scene->addChild(reloaded);
    // A sprite whose texture died with the old window draws nothing and does not crash.
    before->setPosition(100, 100);
    before->setScale(20);
    scene->addChild(before.get());
    Sprite* fresh = Sprite::createWithTexture(solid(0, 255, 0));
    fresh->setPosition(200, 100);
    fresh->setScale(20);
    scene->addChild(fresh);
    Picture p = frame();
    EXPECT_TRUE(near(p.at(100, 100), 0, 0, 0));
    EXPECT_TRUE(near(p.at(200, 100), 0, 255, 0));
    // With its corner at (300, 100) and scale 10 the 16 x 8 picture reaches to (460, 180). Its red
    // 4 x 4 texels fill x 300 to 340 and y 140 to 180, which holds (310, 170).
    EXPECT_TRUE(near(p.at(310, 170), 255, 0, 0)) << "the cached picture was made again";
}

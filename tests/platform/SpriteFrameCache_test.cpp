/*
 * Checks a shared store of named sprite frames: a loaded sheet's frames answer to their full
 * names, a sheet that fails to load adds nothing and disturbs nothing, and clearing empties the
 * store.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"

using namespace platform;

namespace {

class SpriteFrameCacheTest : public DrawFixture {
protected:
    void TearDown() override {
        // The cache is one shared instance, so frames left in it would still be found by the tests
        // that run later.
        cache->removeSpriteFrames();
        DrawFixture::TearDown();
    }
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

}  // namespace

TEST_F(SpriteFrameCacheTest, SheetFramesAreFoundByTheirOwnNames) {
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/good.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/good.plist"));
    SpriteFrame* trim = cache->getSpriteFrameByName("dir/trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getRect(), Rect(8, 0, 2, 2));
    EXPECT_EQ(cache->getSpriteFrameByName("trim.png"), nullptr);

    Sprite* s = Sprite::createWithSpriteFrameName("dir/trim.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getSpriteFrame(), trim);
    // The size is that of the untrimmed 6 by 6 picture, not of the 2 by 2 rectangle cut from the
    // sheet.
    EXPECT_EQ(s->getContentSize(), Size(6, 6));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/bad-rect.plist"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("broken.png"), nullptr);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(cache->getSpriteFrameByName("alpha.png")->getRect(), Rect(0, 0, 4, 4)) << "the good sheet's frame stays";

    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("dir/trim.png"), nullptr);
}

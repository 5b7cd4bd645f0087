/*
 * Checks how the shared image manager resolves names against one loaded sheet and the resource
 * folder, and which misuses end the process. The suite opens a headless window and loads the
 * interface sheet once; the tests then look up frames, sprites and animations in it. The manager
 * is shared by the whole test program, so a second load of that sheet may happen only inside a
 * death test.
 */
#include <gtest/gtest.h>

#include "platform/Animate.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/Options.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

class ImageManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Options o;
        o.headless = true;
        o.resources = ISLE_SOURCE_RESOURCES;
        o.dataDir = std::string(ISLE_BINARY_DIR) + "/test-tmp/imagemanager";
        Application::getInstance()->setupServices(o);
        ASSERT_TRUE(Application::getInstance()->openWindow());
        // Other suites of the same test program may have loaded it already.
        if (!ImageManager::shared()->sheetTexture("plist/interface.plist"))
            ImageManager::shared()->load_plist("plist/interface.plist");
    }
};

}  // namespace

TEST_F(ImageManagerTest, SheetFramesAreKnownByTheirFullNameAndOtherNamesAreFiles) {
    ASSERT_NE(ImageManager::shared()->spriteFrame(kPathIconHeart), nullptr);
    EXPECT_EQ(ImageManager::shared()->spriteFrame("heart.png"), nullptr) << "a bare frame name is not registered";
    EXPECT_NE(ImageManager::shared()->sheetTexture("plist/interface.plist"), nullptr);
    Sprite* heart = ImageManager::sprite(kPathIconHeart);
    EXPECT_EQ(heart->getSpriteFrame(), ImageManager::shared()->spriteFrame(kPathIconHeart));
    Sprite* square = ImageManager::sprite("images/square.png");   // a plain file
    EXPECT_EQ(square->getContentSize(), Size(1, 1));
}

TEST_F(ImageManagerTest, AnimationsCountUpOrDownAndSpreadTheCycleOverTheFrames) {
    // Both end numbers count: 1 to 4 gives four frames, and 0.6 s over four frames is 0.15 s each.
    Animation* up = ImageManager::createAnimation(kPathIconMoneyAnimationDirectory, 1, 4, ".png", 0.6f);
    ASSERT_NE(up, nullptr);
    ASSERT_EQ(up->getFrames().size(), 4u);
    EXPECT_FLOAT_EQ(up->getDelayPerUnit(), 0.15f);
    EXPECT_EQ(up->getFrames()[0].get(), ImageManager::shared()->spriteFrame(kPlistInterface + "money1.png"));
    // A first number above the last counts down, 3, 2, 1, so index 2 holds money1.png.
    Animation* down = ImageManager::createAnimation(kPathIconMoneyAnimationDirectory, 3, 1, ".png", 0.6f);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->getFrames()[0].get(), ImageManager::shared()->spriteFrame(kPlistInterface + "money3.png"));
    EXPECT_EQ(down->getFrames()[2].get(), ImageManager::shared()->spriteFrame(kPlistInterface + "money1.png"));
    // One unknown name makes the whole result null, although the heart frame before it is loaded.
    EXPECT_EQ(ImageManager::createAnimation({kPathIconHeart, "images/none.png"}, 1.f), nullptr);
}

TEST_F(ImageManagerTest, LoadingASheetTwiceIsAProgrammingError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // the video driver runs threads
    // The threadsafe style starts the program anew for the child, suite setup included, so the
    // sheet is already loaded there when this call is made.
    EXPECT_DEATH(ImageManager::shared()->load_plist("plist/interface.plist"), "result.second");
}

TEST_F(ImageManagerTest, ANameThatIsNeitherFrameNorFileFailsTheCheck) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ImageManager::sprite(kPlistInterface + "no-such-frame.png"), "\"sprite\"");
}

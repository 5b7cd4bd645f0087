#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDelegate.h"
#include "MenuFixture.h"
#include "platform/Sprite.h"
#include "scenes/MainGS.h"

using namespace platform;
using menu_test::MenuFixture;

namespace {

class AppDelegateTest : public MenuFixture {
protected:
    void TearDown() override {
        MenuFixture::TearDown();
        startServices(0);   // the full-size window again for whatever runs next
    }
};

}  // namespace

TEST_F(AppDelegateTest, AFrameUnder800PixelsRunsAtHalfScaleFromTheLowFolder) {
    struct Case {
        int width;
        float scale;
        std::vector<std::string> searchPaths;
        Size design;
    };
    // Full size first: the interface sheet stays registered for the process, and the tests that
    // run after this one expect its full-size frames.
    const std::vector<Case> cases = {
        {800, 1.f, {}, Size(1366, 768)},
        {799, 0.5f, {"low/"}, Size(683, 384)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        startServices(c.width);
        ASSERT_EQ(Application::getInstance()->getFrameWidth(), c.width);
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());

        EXPECT_FLOAT_EQ(DesignScale, c.scale);
        EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), c.searchPaths);
        EXPECT_EQ(director()->getWinSize(), c.design);
        EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.f / 45.f);

        // The first scene is the main menu, on the background picture of the design's size.
        Scene* first = director()->getRunningScene();
        ASSERT_NE(first, nullptr);
        ASSERT_FALSE(first->getChildren().empty());
        auto* menu = dynamic_cast<MainGS*>(first->getChildren().front());
        ASSERT_NE(menu, nullptr);
        Sprite* background = nullptr;
        for (Node* child : menu->getChildren())
            if (child->getLocalZOrder() == -1 && !background) background = dynamic_cast<Sprite*>(child);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getContentSize(), c.design);
        EXPECT_EQ(background->getPosition(), Vec2(c.design.width / 2, c.design.height / 2));
        director()->reset();
    }
}

/*
 * Checks a menu that stacks its buttons in one column: where pushed buttons land, which spacing
 * defaults it takes, when a tap runs its action, and how captions share one text size. The layout
 * and caption tests push buttons made from plain pictures of known size, so the expected numbers
 * can be worked out by hand. The tap test puts its menu into the scene and steps frames, while the
 * others read the menu directly after pushing. Buttons are looked up by tag, which counts from 0
 * in push order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "scenes/GameMenu.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/ImageManager.h"

using namespace platform;
using menu_test::MenuFixture;

namespace {

class GameMenuTest : public MenuFixture {
protected:
    // The sheet is loaded only when the shared manager does not hold it yet, so running several
    // tests in one process does not load it again for each.
    void SetUp() override {
        MenuFixture::SetUp();
        if (!ImageManager::shared()->sheetTexture("plist/interface.plist"))
            ImageManager::shared()->load_plist("plist/interface.plist");
    }
    // A white picture file of that size.
    std::string picture(int width, int height) {
        // The size is part of the name, so pictures of different sizes never overwrite each other,
        // while a repeated size reuses one path.
        std::string path = m_dir + "/box" + std::to_string(width) + "x" + std::to_string(height) + ".bmp";
        menu_test::writeBmp(path, width, height);
        return path;
    }
};

}  // namespace

TEST_F(GameMenuTest, ButtonsStackUpwardFromTheBottomBorderAndAlignByTheirWidth) {
    // The three vectors run in parallel, one entry per button in push order. The check loop takes
    // its length from heights, so xs and ys need at least as many entries.
    struct Case {
        const char* name;
        GameMenu::Align align;
        std::vector<int> heights;
        std::vector<float> xs, ys;
    };
    // Positions are button centres. With heights 60, 40, 80 the first centre is 30 + 30 = 60 and
    // its top 90; the next is 90 + 25 + 20 = 135 with its top at 155, and the last 155 + 25 + 40 =
    // 220. Sideways, the left column stands at 20 + 100 = 120 and the right one at W - 120.
    const float W = director()->getVisibleSize().width;
    // Border bottom 30, space y 25, border x 20; buttons 200 wide.
    const std::vector<Case> cases = {
        {"centred, equal heights", GameMenu::AlignCenter, {60, 60, 60}, {W / 2, W / 2, W / 2}, {60, 145, 230}},
        {"right, mixed heights", GameMenu::AlignRight, {60, 40, 80}, {W - 120, W - 120, W - 120}, {60, 135, 220}},
        {"left", GameMenu::AlignLeft, {60, 60}, {120, 120}, {60, 145}},
        {"an unknown value aligns left", GameMenu::Align(3), {60}, {120}, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMenu* menu = GameMenu::create(c.align);
        // Borders and spacing are set before the first push, and no frame runs before the
        // positions are read.
        menu->setBorderBottom(30);
        menu->setSpaceY(25);
        menu->setBorderX(20);
        for (int h : c.heights) {
            std::string box = picture(200, h);
            ASSERT_NE(menu->push("Go", box, box, false, nullptr), nullptr);
        }
        for (size_t i = 0; i < c.heights.size(); ++i) {
            Node* button = menu->getChildByTag(int(i));
            ASSERT_NE(button, nullptr);
            EXPECT_FLOAT_EQ(button->getPositionX(), c.xs[i]) << "button " << i;
            EXPECT_FLOAT_EQ(button->getPositionY(), c.ys[i]) << "button " << i;
        }
    }
}

TEST_F(GameMenuTest, DefaultsFollowTheDesignScaleAndAnIndexBeyondTheButtonsFailsTheCheck) {
    // The scale is halved only around create and restored before the getters are read, so the
    // halved values show that the defaults are fixed at creation.
    DesignScale = 0.5f;
    GameMenu* menu = GameMenu::create(GameMenu::AlignLeft);
    DesignScale = 1.f;
    EXPECT_FLOAT_EQ(menu->getSpaceX(), 5.f);
    EXPECT_FLOAT_EQ(menu->getSpaceY(), 7.5f);
    EXPECT_FLOAT_EQ(menu->getBorderX(), 10.f);
    EXPECT_FLOAT_EQ(menu->getBorderY(), 5.f);
    EXPECT_FLOAT_EQ(menu->getBorderBottom(), 5.f);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));

    menu->push("Back", false, nullptr);
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // the video driver runs threads
    // With one button pushed, index 1 equals the child count and is the smallest index that must
    // fail.
    EXPECT_DEATH(menu->getPositionForItem(1), support_test::checkMessage("index < getChildren().size()"));
}

TEST_F(GameMenuTest, ATapRunsItsButtonsActionAtTheNextActionStepNotInsideTheTouch) {
    GameMenu* menu = GameMenu::create(GameMenu::AlignCenter);
    std::vector<std::string> ran;
    menu->push("Back", false, [&] { ran.push_back("back"); });
    menu->push("Nothing", false, nullptr);
    menu->push("Game", false, [&] { ran.push_back("game"); });
    scene->addChild(menu);
    frames(1);

    tap(menu->getChildByTag(2));
    EXPECT_TRUE(ran.empty()) << "the action must not run inside the tap";
    frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"game"});

    tap(menu->getChildByTag(1));   // a button without an action
    // No entry is expected from this button; the comparison after the next tap would show one.
    frames(2);
    tap(menu->getChildByTag(0));
    frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"game", "back"}));

    menu->setEnabled(false);
    // Disabling the menu must reach each item, not just the menu itself.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(static_cast<MenuItem*>(menu->getChildByTag(i))->isEnabled());
    tap(menu->getChildByTag(0));
    frames(1);
    EXPECT_EQ(ran.size(), 2u) << "a disabled column takes no tap";
}

// A caption too long for its button is set smaller, and the other buttons of the column with it:
// one column, one text size. A column whose captions all fit keeps them at their own size.
TEST_F(GameMenuTest, TheButtonsOfAColumnShareOneCaptionSize) {
    const std::string box = picture(200, 60);   // a caption area of 148 units
    GameMenu* fits = GameMenu::create(GameMenu::AlignCenter);
    fits->push("Go", box, box, false, nullptr);
    fits->push("Back", box, box, false, nullptr);
    GameMenu* column = GameMenu::create(GameMenu::AlignCenter);
    column->push("Go", box, box, false, nullptr);
    column->push("A caption far too long for it", box, box, false, nullptr);
    column->push("Back", box, box, false, nullptr);

    // Collects three scales per button, in push order: normal, selected, disabled.
    auto scales = [](GameMenu* menu) {
        std::vector<float> out;
        for (int i = 0; i < int(menu->getChildrenCount()); ++i) {
            auto* button = static_cast<MenuItemImageWithText*>(menu->getChildByTag(i));
            for (LabelBMFont* label : {button->getLabelNormal(), button->getLabelSelected(), button->getLabelDisabled()})
                out.push_back(label->getFitScale());
        }
        return out;
    };
    for (float f : scales(fits)) EXPECT_FLOAT_EQ(f, 1.f);
    const std::vector<float> shared = scales(column);
    ASSERT_EQ(shared.size(), 9u);
    // Index 3 is the normal label of the second button, the one with the long caption, since the
    // first button fills 0 to 2.
    EXPECT_LT(shared[3], 0.9f) << "the long caption is set smaller";
    for (float f : shared) EXPECT_NEAR(f, shared[3], 1e-4f) << "and the short ones with it";
    auto* longest = static_cast<MenuItemImageWithText*>(column->getChildByTag(1));
    EXPECT_LE(longest->getLabelNormal()->getContentSize().width, 148.f + 1e-3f) << "inside its caption area";

    // A shorter caption lets the column grow back.
    longest->setText("Restart");
    // The text was changed on the button itself, so the column is asked to share its size again
    // before the scales are read.
    column->shareCaptionSize();
    for (float f : scales(column)) EXPECT_FLOAT_EQ(f, 1.f);
}

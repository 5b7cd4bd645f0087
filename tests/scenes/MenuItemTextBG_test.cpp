/*
 * Checks that a text item's background, a one-pixel sprite behind the label, is stretched to the
 * label's box again after each setText.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "scenes/MenuItemTextBG.h"

using namespace platform;
using menu_test::MenuFixture;

using MenuItemTextBGTest = MenuFixture;

TEST_F(MenuItemTextBGTest, TheColouredBackgroundCoversTheLabelsBoxWhateverTheText) {
    MenuItemTextBG* item = MenuItemTextBG::create("Save", Color4F(1.f, 0.5f, 0.f, 0.75f), Color3B(10, 20, 30));
    ASSERT_NE(item, nullptr);
    Sprite* bg = item->getBG();
    EXPECT_EQ(bg->getContentSize(), Size(1, 1)) << "images/square.png is one pixel";
    // Fractions are cut, not rounded: 0.5 × 255 = 127.5 gives 127, and the alpha 0.75 × 255 =
    // 191.25 gives 191.
    EXPECT_EQ(bg->getColor(), Color3B(255, 127, 0));
    EXPECT_EQ(bg->getOpacity(), 191);
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_EQ(item->getLabel()->getColor(), Color3B(10, 20, 30));

    for (const char* text : {"Save", "A much longer caption", ""}) {
        SCOPED_TRACE(text);
        item->setText(text);
        const Size box = item->getLabel()->getContentSize();
        // For a 1 × 1 picture the scale equals the drawn size.
        EXPECT_FLOAT_EQ(bg->getScaleX(), box.width);
        EXPECT_FLOAT_EQ(bg->getScaleY(), box.height);
        EXPECT_EQ(bg->getBoundingBox().origin, Vec2(0, 0));
    }
}

/*
 * Menu items are driven directly here, without a menu or touches: the tests call selected(),
 * unselected(), setEnabled() and activate() themselves and look at the picture, scale, colour or
 * callback count that results. Sprite and image items are judged by which child picture is visible
 * and where it came from. The label item animates its scale, so it has to be in the running scene
 * and needs director steps between a call and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/BitmapFont.h"
#include "platform/LabelBMFont.h"
#include "platform/MenuItemImage.h"
#include "platform/MenuItemLabel.h"
#include "platform/MenuItemSprite.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"

using namespace platform;

namespace {

class MenuItemTest : public DrawFixture {
protected:
    // The frame cache and the font cache outlive a test. A frame left under "test/button.png"
    // would break the image item test, which begins by expecting that name to be unknown.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        BitmapFont::purgeCache();
        DrawFixture::TearDown();
    }
    // A picture-less sprite of a size.
    static Sprite* box(float w, float h) {
        Sprite* s = Sprite::create();
        s->setTextureRect(Rect(0, 0, w, h));
        return s;
    }
    void frames(int count) {
        // Ten steps make about 0.22 seconds; the scale checks rely on the press animation being
        // over by then.
        for (int i = 0; i < count; ++i) director->stepFrame(1.f / 45.f);
    }
};

}  // namespace

TEST_F(MenuItemTest, ASpriteItemShowsThePictureOfItsState) {
    enum Shown { Normal, Selected, Disabled };
    struct Case {
        const char* name;
        bool withSelected, withDisabled;
        bool selected, enabled;
        Shown shown;
    };
    // Disabled wins over pressed, and a state without a picture of its own falls back to the
    // normal one. The last two rows cover the fallback, with a null picture passed to create().
    const std::vector<Case> cases = {
        {"at rest", true, true, false, true, Normal},
        {"pressed", true, true, true, true, Selected},
        {"disabled", true, true, false, false, Disabled},
        {"disabled while pressed", true, true, true, false, Disabled},
        {"pressed without a selected picture", false, true, true, true, Normal},
        {"disabled without a disabled picture", true, false, false, false, Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* normal = box(60, 30);
        Sprite* selected = c.withSelected ? box(50, 20) : nullptr;
        Sprite* disabled = c.withDisabled ? box(40, 10) : nullptr;
        MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), Size(60, 30)) << "the normal picture's size";
        EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(normal->getParent(), item);
        // Selecting comes before disabling, so "disabled while pressed" turns off an item that is
        // already held. It still reports isSelected() as true and only the picture changes.
        if (c.selected) item->selected();
        item->setEnabled(c.enabled);
        EXPECT_EQ(item->isSelected(), c.selected);
        EXPECT_EQ(normal->isVisible(), c.shown == Normal);
        if (selected) {
            EXPECT_EQ(selected->isVisible(), c.shown == Selected);
        }
        if (disabled) {
            EXPECT_EQ(disabled->isVisible(), c.shown == Disabled);
        }
    }
    EXPECT_EQ(MenuItemSprite::create(nullptr, box(1, 1)), nullptr) << "a normal picture is needed";
}

TEST_F(MenuItemTest, AnItemFiresOnlyWhileEnabledAndReportsItsRectInItsParent) {
    int fired = 0;
    MenuItem* seen = nullptr;
    MenuItemSprite* item = MenuItemSprite::create(box(60, 30), nullptr, [&](MenuItem* sender) {
        ++fired;
        seen = sender;
    });
    item->setPosition(100, 50);
    // The lower left corner is the position less half the size: 100 − 30 = 70 and 50 − 15 = 35.
    EXPECT_EQ(item->rect(), Rect(70, 35, 60, 30)) << "centred on its position";
    item->activate();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(seen, item);
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuItemTest, AnImageItemTakesFramesByNameAndElseFiles) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("test/button.png");
    EXPECT_EQ(frame, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(quadrants()), "test/button.png");
    frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("test/button.png");

    // The first name is in the frame cache, added just above. The second is not, so it has to be
    // loaded as a file. The item takes its 2 × 2 size from the first, the normal picture.
    MenuItemImage* item = MenuItemImage::create("test/button.png", "sheets/good.png");
    ASSERT_NE(item, nullptr);
    auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
    auto* selected = dynamic_cast<Sprite*>(item->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(normal->getSpriteFrame(), frame) << "a frame of the cache";
    EXPECT_NE(selected->getTexture(), nullptr) << "an image file";
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(2, 2));

    // The failed load may write to stderr; capturing it keeps the test output quiet, and the text
    // itself is not checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MenuItemImage::create("test/none.png", "sheets/good.png"), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(MenuItemTest, ALabelItemGrowsWhilePressedGreysWhenDisabledAndFollowsItsText) {
    LabelBMFont* label = LabelBMFont::create("ab", "fonts/tiny.fnt");
    label->setColor(Color3B(10, 200, 30));
    int fired = 0;
    MenuItemLabel* item = MenuItemLabel::create(label, [&](MenuItem*) { ++fired; });
    ASSERT_NE(item, nullptr);
    scene->addChild(item);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(item->getContentSize(), Size(10, 10));

    item->selected();
    frames(10);
    EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::kSelectedScale);
    item->unselected();
    frames(10);
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);

    // A tap: unselected, then activated at once; the item is back at its size straight away.
    item->selected();
    frames(10);
    item->unselected();
    // No frame is stepped between these calls, so the scale of 1 checked below cannot come from
    // the shrinking animation: activate() has to set it itself.
    item->activate();
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    item->setEnabled(true);
    // Enabling brings back the label's own colour, which is why it was given an unusual one at the
    // start: plain white could pass by being a default.
    EXPECT_EQ(label->getColor(), Color3B(10, 200, 30));

    // The text is changed on the label, behind the item's back, and the item must still report the
    // new size: 6 + 6 + 4 + 6 + 6 = 28.
    label->setString("aa aa");
    EXPECT_EQ(item->getContentSize(), Size(28, 10)) << "the label's new size";
    item->setString("a");
    EXPECT_EQ(item->getContentSize(), Size(6, 10));
}

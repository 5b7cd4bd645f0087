/*
 * Checks a picture button with a caption in a running scene: its layout, the fit of its captions,
 * its breathing while enabled and its shrinking under a finger. Each test starts with a fresh
 * "Garage" button at (400, 300) inside a menu, and the touch test aims at that point. The button
 * has three pictures, normal, selected and disabled, each with its own label, so a change of state
 * swaps picture and caption together. Animations advance as frames are stepped, 45 to the second,
 * so frame counts stand for durations.
 */
#include <gtest/gtest.h>

#include "LayoutFit.h"
#include "MenuFixture.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;
using menu_test::MenuFixture;

namespace {

class MenuItemImageWithTextTest : public MenuFixture {
protected:
    // The base set-up comes first because it starts the services and creates the scene the menu is
    // added to. The sheet has to be loaded before the button is made from its pictures, and is
    // skipped if it is already there. If the button cannot be created, the assertion ends the
    // set-up and the test body does not run.
    void SetUp() override {
        MenuFixture::SetUp();
        if (!ImageManager::shared()->sheetTexture("plist/interface.plist"))
            ImageManager::shared()->load_plist("plist/interface.plist");
        button = MenuItemImageWithText::create(kPathButtonMenuNormal, kPathButtonMenuSelect, kFontButtons, "Garage");
        ASSERT_NE(button, nullptr);
        Menu* menu = Menu::create({button});
        button->setPosition(400, 300);
        scene->addChild(menu);
    }
    // The cast is unchecked: it holds as long as the button's pictures are sprites.
    static SpriteFrame* frameOf(Node* picture) { return static_cast<Sprite*>(picture)->getSpriteFrame(); }

    MenuItemImageWithText* button = nullptr;
};

}  // namespace

TEST_F(MenuItemImageWithTextTest, EveryPictureCarriesTheCaptionInItsMiddle) {
    // The expected middle (116, 36) below is half of this 232 by 72 size.
    const Size size = button->getContentSize();
    EXPECT_EQ(size, Size(232, 72));
    EXPECT_EQ(frameOf(button->getSelectedImage()), frameOf(button->getDisabledImage()))
        << "the disabled look is the selected picture";
    for (Node* picture : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()})
        EXPECT_EQ(picture->getPosition(), Vec2(116, 36));
    for (LabelBMFont* label : {button->getLabelNormal(), button->getLabelSelected(), button->getLabelDisabled()}) {
        EXPECT_EQ(label->getString(), "Garage");
        EXPECT_EQ(label->getPosition(), Vec2(116, 36));
    }
    EXPECT_EQ(button->getLabelSelected()->getColor(), Color3B(200, 200, 200));
    EXPECT_FLOAT_EQ(button->getLabelSelected()->getScale(), 0.95f);

    button->setText("Back");
    EXPECT_EQ(button->getLabelDisabled()->getString(), "Back");
}

TEST_F(MenuItemImageWithTextTest, EveryCaptionOfTheGameStaysBetweenTheRivetsInEveryLanguage) {
    // The rivets of the button picture stand at x 21 and 211, its body spans y 7 to 67; a caption
    // too long for the room between the rivets is set smaller, a short one keeps its size.
    const Rect between(26, 7, 180, 60);
    for (const std::string& lang : Language::shared()->ids()) {
        // The language is switched before the button is created, because the caption is looked up
        // at that moment and passed in as finished text.
        Language::shared()->set(lang);
        for (const char* key : {"Back", "Garage", "Game", "Resume", "Restart", "Exit", "Upgrade", "Close"}) {
            SCOPED_TRACE(std::string(lang) + " " + key);
            auto* item = MenuItemImageWithText::create(kPathButtonMenuNormal, kPathButtonMenuSelect, kFontButtons,
                                                       Language::shared()->string(key));
            ASSERT_NE(item, nullptr);
            for (LabelBMFont* label : {item->getLabelNormal(), item->getLabelSelected(), item->getLabelDisabled()})
                EXPECT_TRUE(layout_test::fits(label, layout_test::toWorld(item->getNormalImage(), between)));
        }
    }
    // The language is shared state, so English is put back after the loop.
    Language::shared()->set("en");
    EXPECT_FLOAT_EQ(button->getLabelNormal()->getFitScale(), 1.f) << "\"Garage\" fits as it is";
}

TEST_F(MenuItemImageWithTextTest, ADisabledButtonIsDimmedAndStillAndAnEnabledOneBreathes) {
    button->setEnabled(false);
    frames(30);
    EXPECT_TRUE(button->getDisabledImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    EXPECT_EQ(button->getDisabledImage()->getDisplayedOpacity(), 128);
    // The label fades with its picture as well as by itself: 128 × 128 / 255 is about 64.
    EXPECT_EQ(button->getLabelDisabled()->getDisplayedOpacity(), 64);
    EXPECT_EQ(button->getActionByTag(MenuItemImageWithText::kBreathActionTag), nullptr);
    EXPECT_FLOAT_EQ(button->getScale(), 1.f);

    button->setEnabled(true);
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    ASSERT_NE(button->getActionByTag(MenuItemImageWithText::kBreathActionTag), nullptr);
    float smallest = 1.f;
    for (int i = 0; i < 90; ++i) {   // two seconds: a whole breath at least
        frames(1);
        smallest = std::min(smallest, button->getScale());
        // The small margin allows for rounding in the animated scale at both ends of the breath.
        EXPECT_GE(button->getScale(), 0.98f - 1e-4f);
        EXPECT_LE(button->getScale(), 1.f + 1e-4f);
    }
    EXPECT_LT(smallest, 0.985f) << "the button breathes down to 0.98";

    button->setEnabled(false);
    EXPECT_EQ(button->getActionByTag(MenuItemImageWithText::kBreathActionTag), nullptr);
    EXPECT_FLOAT_EQ(button->getScale(), 1.f) << "disabling mid-breath resets the scale";
}

TEST_F(MenuItemImageWithTextTest, PressingShrinksThePicturesAndReleasingRestoresThem) {
    auto* events = director()->getEventDispatcher();
    events->dispatchTouch(EventDispatcher::TouchPhase::Began, 1, Vec2(400, 300));
    frames(20);   // longer than the 0.3 s press
    // The press scales the pictures, not the button itself, so it does not collide with the
    // breathing, which changes the button's own scale.
    EXPECT_FLOAT_EQ(button->getNormalImage()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(button->getSelectedImage()->getScale(), 0.8f);
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    // The same touch slides away without being lifted; leaving the button is enough to restore the
    // pictures, and 15 frames, a third of a second, cover the way back.
    events->dispatchTouch(EventDispatcher::TouchPhase::Moved, 1, Vec2(900, 700));   // off the button
    frames(15);
    EXPECT_FLOAT_EQ(button->getNormalImage()->getScale(), 1.f);
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    events->dispatchTouch(EventDispatcher::TouchPhase::Ended, 1, Vec2(900, 700));
}

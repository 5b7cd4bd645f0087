// Entrance effects of pictures, texts and buttons: what is shown, scaled and enabled when.

#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "platform/CallFunc.h"
#include "platform/MenuItem.h"
#include "platform/Sprite.h"
#include "scenes/Animations.h"

using namespace platform;
using panel_test::PanelFixture;

namespace {

// The effects get their `then` action from mark(), so `thens` tells whether and how often an
// entrance has called back.
class AnimationsTest : public PanelFixture {
protected:
    CallFunc* mark() {
        return CallFunc::create([this] { ++thens; });
    }
    int thens = 0;
};

}  // namespace

TEST_F(AnimationsTest, AButtonGrowsInAndGetsItsEnabledStateBack) {
    struct Case {
        bool withSound;
        bool enabledBefore;
        bool disableDuring;
    };
    // The first four cases cross both functions with both earlier states. The last one leaves the
    // button enabled while it grows, so the state must not change at all.
    const Case cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withSound << c.enabledBefore << c.disableDuring);
        MenuItem* button = MenuItem::create();
        button->setEnabled(c.enabledBefore);
        scene->addChild(button);
        if (c.withSound) Animations::appearanceButton(0.3f, 0.4f, button, c.disableDuring, mark());
        else Animations::appearanceButtonNoSound(0.3f, 0.4f, button, c.disableDuring, mark());
        EXPECT_EQ(button->getScale(), 0.f);
        EXPECT_EQ(button->isEnabled(), c.disableDuring ? false : c.enabledBefore);
        // The entrance lasts 0.3 s of delay and 0.4 s of growth, 0.7 s in all: 0.5 s falls inside
        // the growth, and the next 0.25 s lead to 0.75 s, just past the end.
        seconds(0.5f);
        EXPECT_GT(button->getScale(), 0.f);
        EXPECT_EQ(button->isEnabled(), c.disableDuring ? false : c.enabledBefore) << "no taps while it grows";
        seconds(0.25f);
        EXPECT_EQ(button->getScale(), 1.f);
        EXPECT_EQ(button->isEnabled(), c.enabledBefore);
        button->removeFromParent();
    }
    // Five cases with one callback each; a `then` run twice or left out would change the sum.
    EXPECT_EQ(thens, 5);
}

TEST_F(AnimationsTest, APictureAppearsAfterItsDelayAndSettlesFromThreeTimesItsSize) {
    Sprite* picture = Sprite::create();
    scene->addChild(picture);
    Animations::appearanceNodeIn1(0.5f, 0.3f, picture, mark());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(picture->getScale(), 3.f);
    // Checked at 0.45 s, just before the delay of 0.5 s is over, then at 0.55 s, while it shrinks,
    // and at 0.85 s, after the end at 0.8 s.
    seconds(0.45f);
    EXPECT_FALSE(picture->isVisible());
    seconds(0.1f);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_GT(picture->getScale(), 1.f);
    seconds(0.3f);
    EXPECT_EQ(picture->getScale(), 1.f);
    EXPECT_EQ(thens, 1);

    Animations::appearanceNodeIn1(0.f, 0.2f, picture, nullptr);   // no `then`
    seconds(0.25f);
    EXPECT_EQ(picture->getScale(), 1.f);
}

TEST_F(AnimationsTest, ATextFadesInOverHalfItsEntranceWhileItShrinksToSize) {
    Sprite* text = Sprite::create();
    scene->addChild(text);
    Animations::appearanceText(0.2f, 0.8f, text, mark());
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_EQ(text->getScale(), 3.f);
    seconds(0.15f);
    EXPECT_EQ(text->getOpacity(), 0);
    seconds(0.5f);   // 0.67 s: faded in at 0.6 s, still shrinking
    EXPECT_EQ(text->getOpacity(), 255);
    EXPECT_NE(text->getScale(), 1.f);
    EXPECT_EQ(thens, 0);
    // This passes the end at 1.0 s (0.2 s delay and 0.8 s entrance), so the size is final and
    // `then` has run; until now it must not have.
    seconds(0.4f);
    EXPECT_EQ(text->getScale(), 1.f);
    EXPECT_EQ(thens, 1);
}

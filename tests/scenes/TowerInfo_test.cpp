/*
 * Checks the tower information card: the bars it draws, the text it holds, how it opens and
 * closes, and how it looks over a battle and over the garage's dimmer. Several tests go through
 * show(), which creates a card, hangs it on the fixture's bottom node and starts its appearance;
 * others take those steps themselves. The tests let time pass with until() or frames() before
 * checking a state that an animation brings about. readBar() turns a bar's child nodes into plain
 * counts and strings that can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LayoutFit.h"
#include "Picture.h"
#include "WindowsFixture.h"
#include "game/mlTowersInfo.h"
#include "platform/LabelBMFont.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"
#include "scenes/GameGS.h"
#include "scenes/TowerInfo.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;
using picture_test::Difference;
using picture_test::Picture;
using windows_test::WindowsFixture;

namespace {

class TowerInfoTest : public WindowsFixture {
protected:
    // The card at the middle of the screen, appearing.
    TowerInfo* show(const TowerInfo::Def& def, bool withIndicators) {
        TowerInfo* card = TowerInfo::create(def, withIndicators);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns the card.
        EXPECT_NE(card, nullptr);
        card->setPosition(512, 384);
        bottom->addChild(card, 9);
        card->appearance();
        return card;
    }
};

// The bar's parts: segments (depth 1) and the two labels.
struct Bar {
    // segments counts what the bar was built with, shown counts those that have finished growing;
    // the two agree once the animation is over.
    int segments = 0, shown = 0;
    std::string value, caption;
};
Bar readBar(Node* indicator) {
    Bar bar;
    std::vector<LabelBMFont*> labels;
    for (Node* child : indicator->getChildren()) {
        // Labels are told from segments by type, and from each other by child order: value first,
        // caption second.
        if (auto* label = dynamic_cast<LabelBMFont*>(child)) labels.push_back(label);
        else if (child->getLocalZOrder() == 1) {
            ++bar.segments;
            // The bool adds 0 or 1. A segment counts when it is visible and its vertical scale is
            // within 0.0001 of full size, so one halfway through growing is left out.
            bar.shown += child->isVisible() && std::fabs(child->getScaleY() - 1.f) < 1e-4f;
        }
    }
    EXPECT_EQ(labels.size(), 2u);
    // The check above does not stop the function, so this keeps the indexing in bounds when a
    // label is missing.
    if (labels.size() == 2) {
        bar.value = labels[0]->getString();
        bar.caption = labels[1]->getString();
    }
    return bar;
}

}  // namespace

TEST_F(TowerInfoTest, ABarHoldsOneSegmentPerTenthStartedAndShowsTheWholeValue) {
    // The segment count is the value's share of the maximum in tenths, rounded up and held at 10,
    // while the number drops its fraction. 1 of 4 is 2.5 tenths and gives 3 segments; 2.5 of 10
    // also gives 3 but reads "2".
    struct Case {
        float value, max;
        int segments;
        const char* number;
    } cases[] = {
        {0.f, 10.f, 0, "0"},   {10.f, 10.f, 10, "10"}, {2.5f, 10.f, 3, "2"}, {3.2f, 10.f, 4, "3"},
        {7.f, 10.f, 7, "7"},   {1.f, 4.f, 3, "1"},     {14.f, 10.f, 10, "14"},   // never past a full bar
        {5.f, 0.f, 0, "5"},                                                    // no maximum: no segments
    };
    TowerInfo* card = show(TowerInfo::Def(), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.max));
        Node* indicator = card->createIndicator({"Damage", c.value, c.max});
        // The bars all stay on one card, so a single wait below serves every case.
        card->addChild(indicator);
        Bar bar = readBar(indicator);
        EXPECT_EQ(bar.segments, c.segments);
        EXPECT_EQ(bar.shown, 0) << "segments start hidden";
        EXPECT_EQ(bar.value, c.number);
        EXPECT_EQ(bar.caption, "Damage");
    }
    // Segment i grows in after 0.5 + 0.1 i seconds, in 0.2 s.
    until(0.5 + 0.1 * 9 + 0.2 + 0.05);
    for (Node* child : card->getChildren()) {
        // A bar with any segments has at least three children, its two labels and a segment. The
        // tenth segment starts at 1.4 s and is full size at 1.6 s, so the 1.65 s waited cover the
        // longest bar.
        if (child->getChildrenCount() < 3) continue;
        Bar bar = readBar(child);
        EXPECT_EQ(bar.shown, bar.segments);
    }
}

// Every kind's name stays in the header band and its description in the lower panel, with a
// margin to its edges, in every language.
TEST_F(TowerInfoTest, NamesAndDescriptionsStayInsideTheirPartsOfTheCard) {
    for (const std::string& lang : Language::shared()->ids()) {
        // Set before the card is created, so that its labels are filled in this language.
        Language::shared()->set(lang);
        for (const std::string& kind :
             {kTowerAckAck, kTowerFlaregun, kTowerFiregun, kTowerTesla, kTowerLaser, kTowerNitrogen}) {
            SCOPED_TRACE(std::string(lang) + " " + kind);
            TowerInfo* card = show(TowerInfo::battleDef(kind), true);
            card->setScale(1.f);   // as it stands once it has grown
            // The rectangles are in the card's own coordinates and toWorld() moves them to the
            // screen. The description panel, for one, spans -322 to 322 across and -222 to -106
            // upwards.
            EXPECT_TRUE(layout_test::fits(card->getNameLabel(), layout_test::toWorld(card, Rect(-126, 150, 456, 60))));
            EXPECT_TRUE(layout_test::fits(card->getDescLabel(), layout_test::toWorld(card, Rect(-322, -222, 644, 116))));
            card->removeFromParent();
        }
    }
    // The language is shared by the whole program, so the loop's last choice must not leak into
    // later tests.
    Language::shared()->set("en");
}

TEST_F(TowerInfoTest, TheBattleCardOfAKindShowsItsNamePictureTextAndCatalogueBars) {
    for (const std::string& kind : {kTowerAckAck, kTowerLaser, kTowerNitrogen}) {
        SCOPED_TRACE(kind);
        const mlTowersInfo* catalogue = mlTowersInfo::shared();
        TowerInfo* card = show(TowerInfo::battleDef(kind), true);
        EXPECT_EQ(card->getNameLabel()->getString(), text(kind + "_name"));
        EXPECT_EQ(card->getDescLabel()->getString(), text(kind + "_desc"));
        ASSERT_NE(card->getPicture(), nullptr);
        EXPECT_EQ(card->getPicture()->getSpriteFrame(), ImageManager::shared()->spriteFrame(kPlistGamescene + kind + ".png"));

        // Stops the test on a wrong count, since the code below indexes three bars.
        ASSERT_EQ(card->getIndicators().size(), 3u);
        const std::string captions[3] = {text("Damage"), text("Firerate"), text("Radius")};
        const int values[3] = {catalogue->getDamage(kind), catalogue->getFirerate(kind), catalogue->getRadius(kind)};
        for (int i = 0; i < 3; ++i) {
            Bar bar = readBar(card->getIndicators()[size_t(i)]);
            EXPECT_EQ(bar.caption, captions[i]);
            EXPECT_EQ(bar.value, std::to_string(values[i]));
            // A battle bar has a maximum of 10: a value of 7 gives 7 segments, and anything above
            // 10 still gives 10.
            EXPECT_EQ(bar.segments, std::min(values[i], 10));
        }
        // Damage on top, radius at the bottom.
        EXPECT_GT(card->getIndicators()[0]->getPositionY(), card->getIndicators()[1]->getPositionY());
        EXPECT_GT(card->getIndicators()[1]->getPositionY(), card->getIndicators()[2]->getPositionY());
        card->removeFromParent();
    }
}

TEST_F(TowerInfoTest, TheGarageCardHasNoBarsAndNoDescription) {
    TowerInfo* card = show(TowerInfo::garageDef(kTowerTesla), false);
    EXPECT_TRUE(card->getIndicators().empty());
    EXPECT_EQ(card->getNameLabel()->getString(), text("tesla_name"));
    // The label exists although its text is empty, so it still counts among the children below.
    EXPECT_EQ(card->getDescLabel()->getString(), "");
    // Background, name, picture, description, close button's menu.
    EXPECT_EQ(card->getChildrenCount(), 5u);
    EXPECT_NE(card->getPicture(), nullptr);

    // A kind without a picture still opens its card.
    TowerInfo::Def unknown = TowerInfo::garageDef("nosuchtower");
    TowerInfo* bare = show(unknown, false);
    EXPECT_EQ(bare->getPicture(), nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 4u);
}

TEST_F(TowerInfoTest, TheCardGrowsInAndOnCloseShrinksTellsItsOwnerOnceAndGoes) {
    int told = 0;
    TowerInfo* closedOne = nullptr;
    TowerInfo* card = TowerInfo::create(TowerInfo::garageDef(kTowerFiregun), false);
    card->setPosition(512, 384);
    bottom->addChild(card, 9);
    card->setCallbackOnClosed([&](TowerInfo* c) {
        ++told;
        closedOne = c;
    });
    IDialog* dialog = card;
    EXPECT_FLOAT_EQ(card->getScale(), 0.f);
    EXPECT_FALSE(dialog->isRunning());

    dialog->appearance();
    EXPECT_TRUE(dialog->isRunning());
    until(0.55);
    EXPECT_FLOAT_EQ(card->getScale(), 1.f);

    tap(card->getCloseButton());
    EXPECT_FALSE(dialog->isRunning()) << "stops running at once";
    dialog->disappearance();   // the owner closing it as well changes nothing
    // Closing is an animation: at this point the card is still on its parent and the owner has not
    // been told.
    frames(9);                 // 0.2 s
    EXPECT_EQ(told, 0);
    EXPECT_EQ(card->getParent(), bottom);
    frames(10);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(closedOne, card);
    // The card leaves its parent after the callback, so the checks from here on read only bottom
    // and told.
    frames(2);
    EXPECT_EQ(bottom->getChildrenCount(), 0u) << "the card took itself away";
    EXPECT_EQ(told, 1);
}

TEST_F(TowerInfoTest, OverTheBattleTheCardShowsItsBarsAndInTheGarageItStandsOverTheDimmerWithout) {
    Scene* battleScene = GameGS::createScene();
    GameGS* battle = GameGS::getInstance();
    battle->getGameBoard()->loadLevel(0);
    director()->pushScene(battleScene);
    frames(2);

    // The build menu's card: on the battle scene itself, with its bars, blue, each in its place.
    TowerInfo* card = TowerInfo::create(TowerInfo::battleDef(kTowerFlaregun), true);
    card->setPosition(512, 384);
    battle->addChild(card, 999999);
    card->appearance();
    frames(90);
    support_test::screenshot("towerinfo-battle");
    picture_test::expectShownInItsPlace(card->getBackground(), layout_test::worldBox(card->getBackground()), 0.8f);
    ASSERT_EQ(card->getIndicators().size(), 3u);
    // Each bar is judged by what it alone changes on the screen: enough pixels, more blue than
    // red, and nothing outside the card's background.
    for (Node* bar : card->getIndicators()) {
        const Difference shown = Difference::madeBy({bar});
        EXPECT_GT(shown.pixels, 3000) << shown;
        EXPECT_GT(shown.colour.b, shown.colour.r + 20) << "blue: " << shown;
        EXPECT_GT(shown.added.b, shown.added.r) << shown;
        EXPECT_TRUE(picture_test::contains(layout_test::worldBox(card->getBackground()), shown.box))
            << "on the card: " << shown;
    }
    // The closing test sees a card gone within 21 frames, so after 30 this one no longer affects
    // the garage pictures.
    card->disappearance();
    frames(30);

    // The garage's card over its dimmer, without bars.
    Sprite* dimmer = ImageManager::sprite(kPathSquare);
    dimmer->setAnchorPoint(Vec2(0, 0));
    const Size screen = director()->getWinSize();
    dimmer->setScale(screen.width, screen.height);
    dimmer->setColor(Color3B(0, 0, 0));
    // 168 of 255 lets about 34 percent of the battle's light through, which is under the half that
    // the last check allows.
    dimmer->setOpacity(168);
    battle->addChild(dimmer, 999998);
    card = TowerInfo::create(TowerInfo::garageDef(kTowerNitrogen), false);
    card->setPosition(512, 384);
    battle->addChild(card, 999999);
    card->appearance();
    frames(45);
    support_test::screenshot("towerinfo-garage");
    EXPECT_TRUE(card->getIndicators().empty());
    const Rect place = layout_test::worldBox(card->getBackground());
    picture_test::expectShownInItsPlace(card->getBackground(), place, 0.8f);
    const Picture with = Picture::ofRunningScene(), undimmed = Picture::without({dimmer});
    // The same screen with and without the dimmer, compared in a 200 by 100 patch at the card's
    // middle. A dimmer drawn above the card would darken that patch and give differing pixels.
    const Difference insideTheCard = Difference::between(with, undimmed, Rect(place.getMidX() - 100, place.getMidY() - 50, 200, 100));
    EXPECT_EQ(insideTheCard.pixels, 0) << "the card stands over the dimmer: " << insideTheCard;
    const Rect beside(place.getMaxX() + 10, 0, screen.width - place.getMaxX() - 10, screen.height);
    EXPECT_LT(with.mean(beside).brightness(), undimmed.mean(beside).brightness() * 0.5f) << "the battle beside it is dimmed";
}

// The score panel and its icons: counter texts after updates, the crystal pop, the wave counter,
// the floating marker, and the timing of the small animated icons.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "LayoutFit.h"
#include "PanelFixture.h"
#include "game/WaveGenerator.h"
#include "platform/Actions.h"
#include "platform/ProgressTimer.h"
#include "scenes/CartridgeIcon.h"
#include "scenes/HeartIcon.h"
#include "scenes/Icon.h"
#include "scenes/MoneyIcon.h"
#include "scenes/ScoresNode.h"
#include "scenes/WaveIcon.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;
using panel_test::PanelFixture;

namespace {

// Gives each test a panel built on known counters: 250 money, 20 health and no crystals. The
// counters are shared, so they are set before the panel is created and a value left by another
// test cannot reach it.
class ScoresNodeTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        counters()->setMoney(kScoreMoney, 250, false);
        counters()->setMoney(kScoreHealth, 20, false);
        // The crystal tests rely on this 0: updateScores pops the crystal display when the count
        // has changed, so leaving it at 0 means no pop and setting 4 means one.
        counters()->setMoney(kScoreCrystals, 0, false);
        panel = ScoresNode::create();
        ASSERT_NE(panel, nullptr);
        panel->setPosition(400, 700);
        scene->addChild(panel);
    }

    // The three parts of the crystal display.
    std::vector<Node*> crystalDisplay() const {
        // A pop scales and fades these three nodes together, so the tests check them as a group.
        return {panel->getCartridgeIcon(), panel->getCrystalLabel(), panel->getShadow()};
    }

    ScoresNode* panel = nullptr;
};

}  // namespace

TEST_F(ScoresNodeTest, ThePanelIsThePictureWithItsCountersAndIconsInPlace) {
    EXPECT_EQ(panel->getContentSize(), Size(480, 68)) << "the panel picture's size";
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    struct Place {
        const char* what;
        Node* node;
        Vec2 at;
    };
    const Place places[] = {
        {"health", panel->getHealthLabel(), {92, 34}},   {"money", panel->getMoneyLabel(), {191, 34}},
        {"wave", panel->getWaveLabel(), {276, 35}},      {"shadow", panel->getShadow(), {75, -32}},
        {"crystals", panel->getCrystalLabel(), {80, -32}}, {"cartridges", panel->getCartridgeIcon(), {60, -32}},
        {"coin", panel->getMoneyIcon(), {132, 34}},      {"arrow", panel->getWaveIcon(), {253, 34}},
        {"heart", panel->getHeartIcon(), {18, 10}},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.node->getParent(), panel) << p.what;
        EXPECT_EQ(p.node->getPosition(), p.at) << p.what;
    }
    EXPECT_EQ(panel->getCrystalLabel()->getString(), "0");
    EXPECT_EQ(panel->getCrystalLabel()->getAnchorPoint(), Vec2(0.f, 0.5f));
    EXPECT_EQ(panel->getHealthLabel()->getLocalZOrder(), 1);
    EXPECT_EQ(panel->getShadow()->getLocalZOrder(), -1);
    EXPECT_EQ(panel->getCartridgeIcon()->getCartridges().size(), 3u);
}

TEST_F(ScoresNodeTest, OnASmallScreenEveryPlaceHalvesTheCrystalDisplayToo) {
    // The scale has to be set before create, which works out the places: the money label's (191,
    // 34) becomes (95.5, 17). The fixture's TearDown sets the scale back to 1.
    DesignScale = 0.5f;
    ScoresNode* small = ScoresNode::create();
    EXPECT_EQ(small->getMoneyLabel()->getPosition(), Vec2(95.5f, 17));
    EXPECT_EQ(small->getHeartIcon()->getPosition(), Vec2(9, 5));
    EXPECT_EQ(small->getShadow()->getPosition(), Vec2(37.5f, -16));
    EXPECT_EQ(small->getCrystalLabel()->getPosition(), Vec2(40, -16));
    EXPECT_EQ(small->getCartridgeIcon()->getPosition(), Vec2(30, -16));
}

TEST_F(ScoresNodeTest, AnUnchangedCrystalCountRefreshesOnlyMoneyAndHealth) {
    panel->updateScores();
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "250");
    EXPECT_EQ(panel->getHealthLabel()->getString(), "20");

    counters()->setMoney(kScoreMoney, 1234, false);
    counters()->setMoney(kScoreHealth, 7, false);
    // Money and health are rewritten while the crystal count is still 0, so the checks below can
    // tell a plain refresh from a pop.
    panel->updateScores();
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "1234");
    EXPECT_EQ(panel->getHealthLabel()->getString(), "7");
    EXPECT_EQ(panel->getCrystalLabel()->getString(), "0");
    for (Node* n : crystalDisplay()) {
        EXPECT_EQ(n->getScale(), 1.f);
        EXPECT_EQ(n->getOpacity(), 255) << "the display keeps its look";
    }
    // Unchanged scale and opacity could also be the end state of a finished pop; a count of 0
    // actions rules out one still running.
    EXPECT_EQ(panel->getShadow()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(panel->getCrystalLabel()->getNumberOfRunningActions(), 0u);
}

TEST_F(ScoresNodeTest, ACrystalChangePopsTheDisplayUpAndItFadesOutAfterSixSeconds) {
    counters()->setMoney(kScoreCrystals, 4, false);
    panel->updateScores();
    EXPECT_EQ(panel->getCrystalLabel()->getString(), "4");
    // This is read before any frame has run, so updateScores itself sets the scale to 0 and the
    // growth starts from there.
    EXPECT_EQ(panel->getCrystalLabel()->getScale(), 0.f) << "it grows from nothing";

    seconds(0.2f);
    for (Node* n : crystalDisplay()) {
        EXPECT_FLOAT_EQ(n->getScale(), 1.f);
        EXPECT_EQ(n->getOpacity(), 255);
    }
    // With the 0.2 s above this comes to 3.7 s: 0.2 s of growth, 1 s at full opacity and half of a
    // 5 s fade. The fade changes the opacity by about one step a frame, and the tolerance of 8
    // covers the rounding up to whole frames.
    seconds(1.0f + 2.5f);   // half way through the fade
    for (Node* n : crystalDisplay()) EXPECT_NEAR(n->getOpacity(), 128, 8);
    EXPECT_NEAR(panel->getCartridgeIcon()->getCartridges()[1]->getOpacity(), 128, 8) << "the cartridges fade too";
    // The fade ends 6.2 s after the change, and this step goes about 0.1 s past it.
    seconds(2.6f);
    for (Node* n : crystalDisplay()) EXPECT_EQ(n->getOpacity(), 0);

    // The next change shows it again, fully opaque, with the new count.
    counters()->setMoney(kScoreCrystals, 5, false);
    panel->updateScores();
    EXPECT_EQ(panel->getCrystalLabel()->getString(), "5");
    // No frame has run since updateScores, so the opacity is put back at once and does not wait
    // for the new animation.
    for (Node* n : crystalDisplay()) EXPECT_EQ(n->getOpacity(), 255);
    // The displayed opacity takes in the parent's, so this proves that the cartridges are really
    // visible again and not just set to 255 themselves.
    for (Sprite* c : panel->getCartridgeIcon()->getCartridges()) EXPECT_EQ(c->getDisplayedOpacity(), 255);
}

TEST_F(ScoresNodeTest, AChangeDuringAPopStartsASecondOneBesideIt) {
    counters()->setMoney(kScoreCrystals, 1, false);
    panel->updateScores();
    // The first pop is in its fade by now but has about four seconds left, so its action is still
    // there when the second change arrives.
    seconds(2.f);
    counters()->setMoney(kScoreCrystals, 2, false);
    panel->updateScores();
    EXPECT_EQ(panel->getCrystalLabel()->getString(), "2");
    // Each pop runs one action per node, so two overlapping pops give two. The wave arrow behaves
    // differently: there a repeat replaces the running action.
    EXPECT_EQ(panel->getShadow()->getNumberOfRunningActions(), 2u) << "the earlier pop is not stopped";
    EXPECT_EQ(panel->getCrystalLabel()->getNumberOfRunningActions(), 2u);
}

TEST_F(ScoresNodeTest, TheWaveCounterReadsTheLocalisedWordAndTheGeneratorsNumbers) {
    pugi::xml_document doc;
    std::string xml = "<waves defaultdelayonewave='100'>";
    for (int i = 0; i < 12; ++i) xml += "<wave><creep name='infantry' healthrate='1' score='1' delay='1'/></wave>";
    ASSERT_TRUE(doc.load_string((xml + "</waves>").c_str()));
    WaveGenerator* waves = WaveGenerator::shared();
    waves->clear();
    waves->load(doc.child("waves"));

    const std::string word = Language::shared()->string("Wave");
    ASSERT_FALSE(word.empty());
    panel->updateWaves();
    EXPECT_EQ(panel->getWaveLabel()->getString(), word + " 0/12") << "a loaded level before its battle starts";
    waves->start();
    panel->updateWaves();
    EXPECT_EQ(panel->getWaveLabel()->getString(), word + " 0/12") << "before the first wave";
    waves->update(panel_test::kFrame);   // announces the first wave
    panel->updateWaves();
    EXPECT_EQ(panel->getWaveLabel()->getString(), word + " 1/12");
    waves->clear();
}

TEST_F(ScoresNodeTest, TheWaveArrowWobblesTwoSecondsAfterEachUpdateAndARepeatStartsOver) {
    WaveIcon* arrow = panel->getWaveIcon();
    panel->updateWaves();
    seconds(1.9f);
    EXPECT_EQ(arrow->getScaleX(), 1.f) << "still waiting";
    // The repeat comes just before the two seconds are up. Had the first wait gone on, its wobble
    // would be long over at the next check, 4.1 s after the first call, and the scale would be 1
    // again.
    panel->updateWaves();   // starts over
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
    seconds(2.2f);
    // The arrow gets narrower by the factor it gets taller: 1 / 1.2 is about 0.83 across and 1.2
    // upwards.
    EXPECT_NEAR(arrow->getScaleX(), 1.f / 1.2f, 0.03f);
    EXPECT_NEAR(arrow->getScaleY(), 1.2f, 0.03f);
    seconds(0.7f);
    EXPECT_EQ(arrow->getScaleX(), 1.f);
    EXPECT_EQ(arrow->getScaleY(), 1.f);
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
}

TEST_F(ScoresNodeTest, TheHeartBeatsOncePerCardiogramCycle) {
    HeartIcon* heart = HeartIcon::create();
    scene->addChild(heart);
    const Size size = heart->getContentSize();
    EXPECT_EQ(size, Size(46, 42)) << "the heart picture's size";
    // (23, 21) is the middle of the 46 × 42 picture; the trace sits three units lower.
    EXPECT_EQ(heart->getHeart()->getPosition(), Vec2(23, 21));
    ProgressTimer* trace = heart->getCardiogram();
    EXPECT_EQ(trace->getPosition(), Vec2(23, 18));
    EXPECT_EQ(trace->getType(), ProgressTimer::Type::Bar);
    // A midpoint at x 0 and a change rate of (1, 0) make the bar grow from its left edge in width
    // alone, which gives the sweep of the trace.
    EXPECT_EQ(trace->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(trace->getBarChangeRate(), Vec2(1, 0));

    struct Moment {
        int frame;          // since the start (45 a second)
        float heartScale;   // ±0.03
        float percentage;   // ±3
        int opacityLow, opacityHigh;
    };
    const Moment moments[] = {
        {7, 1.2f, 0, 255, 255},      // 0.16 s: top of the first thump
        {30, 1.f, 0, 255, 255},      // 0.67 s: resting
        {113, 1.f, 51, 128, 128},    // 2.51 s: the trace half way, half transparent
        {146, 1.f, 100, 40, 90},     // 3.24 s: swept, fading
        {156, 1.f, 100, 0, 12},      // 3.47 s: all but gone, the next cycle about to start
    };
    int done = 0;
    for (const Moment& m : moments) {
        // The table holds frames since the start, so each round steps just the difference: 7, then
        // 23, 83, 33 and 10. The rows must stay in rising order, since time cannot be stepped
        // back.
        frames(m.frame - done);
        done = m.frame;
        SCOPED_TRACE(m.frame);
        EXPECT_GE(trace->getOpacity(), m.opacityLow);
        EXPECT_LE(trace->getOpacity(), m.opacityHigh);
        EXPECT_NEAR(trace->getPercentage(), m.percentage, 3.f);
        EXPECT_NEAR(heart->getHeart()->getScale(), m.heartScale, 0.03f);
    }
    // The total is now 165 frames. With a cycle of about 3.5 s that is some 0.17 s into the second
    // one, close to the top of its first thump.
    frames(9);   // 3.67 s: into the second beat
    EXPECT_GT(heart->getHeart()->getScale(), 1.05f);
}

TEST_F(ScoresNodeTest, TheCoinTurnsOverInEightFramesEveryFiveSecondsAndAHalf) {
    MoneyIcon* coin = panel->getMoneyIcon();
    ASSERT_EQ(coin->getCoinAnimation()->getAnimation()->getFrames().size(), size_t(MoneyIcon::kTurnFrames + 1))
        << "the eight frames of the turn and the face it comes to rest on";
    // The checks compare frame pointers, so the manager has to return the same shared frame object
    // that the animation uses.
    SpriteFrame* rest = ImageManager::shared()->spriteFrame(kPathIconMoneyAnimationDirectory + "1.png");
    SpriteFrame* edge = ImageManager::shared()->spriteFrame(kPathIconMoneyAnimationDirectory + "5.png");
    EXPECT_EQ(coin->getSpriteFrame(), rest);
    // Nine frames in 0.45 s last 0.05 s each, so the fifth shows from 0.20 s to 0.25 s, and 10 /
    // 45 = 0.22 s falls inside.
    frames(10);   // 0.22 s: edge on, the fifth of the eight frames
    EXPECT_EQ(coin->getSpriteFrame(), edge);
    seconds(1.f);
    EXPECT_EQ(coin->getSpriteFrame(), rest);
    // That makes 10 + 45 + 200 = 255 frames, or 5.67 s, which is 0.22 s after the second turn
    // began at 5.45 s and so in its fifth frame again.
    frames(200);   // 5.67 s: the next turn (5.45 s … 5.9 s), edge on again
    EXPECT_EQ(coin->getSpriteFrame(), edge);
}

TEST_F(ScoresNodeTest, CartridgeStacksAreCentredForThreeAndKickOneAfterTheOther) {
    struct Stack {
        int count;
        std::vector<float> ys;   // in cartridge heights
    };
    // Offsets count cartridge heights from the middle of the stack: with a height of 20, three
    // cartridges stand at y -20, 0 and 20, and index 0 is the bottom one.
    const Stack stacks[] = {{1, {0}}, {3, {-1, 0, 1}}};
    for (const Stack& st : stacks) {
        CartridgeIcon* icon = CartridgeIcon::create(st.count);
        ASSERT_EQ(icon->getCartridges().size(), st.ys.size());
        const float h = icon->getCartridges()[0]->getContentSize().height;
        EXPECT_EQ(h, 20.f);
        for (size_t i = 0; i < st.ys.size(); ++i)
            EXPECT_EQ(icon->getCartridges()[i]->getPosition(), Vec2(0, st.ys[i] * h)) << st.count << " #" << i;
    }

    CartridgeIcon* icon = CartridgeIcon::create(3);   // kicks at once
    scene->addChild(icon);
    // A reference into the icon, valid as long as the scene keeps the icon.
    const auto& c = icon->getCartridges();
    frames(49);   // 1.09 s: the bottom one (0.8 s … 1.3 s) is out, the others still wait
    EXPECT_NEAR(c[0]->getPositionX(), 5.f, 0.5f);
    EXPECT_EQ(c[1]->getPositionX(), 0.f);
    frames(11);   // 1.33 s: the bottom one has settled, the middle one is out
    EXPECT_NEAR(c[0]->getPositionX(), 0.f, 1e-3f);
    EXPECT_GT(c[1]->getPositionX(), 0.f);
    // At 2.33 s all three kicks are over, and each cartridge has to be back in line.
    seconds(1.f);
    for (Sprite* s : c) EXPECT_NEAR(s->getPositionX(), 0.f, 1e-3f);

    icon->setOpacity(100);
    for (Sprite* s : c) {
        EXPECT_EQ(s->getOpacity(), 100);
        // If the icon both set the value on its cartridges and passed it down while drawing, this
        // would read 100 × 100 / 255, about 39.
        EXPECT_EQ(s->getDisplayedOpacity(), 100) << "applied once, not twice";
    }
}

TEST_F(ScoresNodeTest, CartridgesKickEveryTwoAndAHalfSecondsWhenRunAlways) {
    CartridgeIcon* icon = CartridgeIcon::create(1);
    scene->addChild(icon);
    // runAlways is called while the kick started by create still waits; the two do not overlap, as
    // the repeat first waits 2 s.
    icon->runAlways();
    Sprite* c = icon->getCartridges()[0];
    seconds(1.3f);   // the kick of create() is over
    EXPECT_NEAR(c->getPositionX(), 0.f, 1e-3f);
    seconds(1.7f);   // 3.02 s: the repeat (2 s, then 0.8 s) has it out to the right
    // The repeated kick begins at 2.8 s, so at 3.02 s the cartridge is well on its way out.
    EXPECT_GT(c->getPositionX(), 3.f);
}

TEST_F(ScoresNodeTest, AnIconEndsItsTextWhereItsPictureBegins) {
    Icon* icon = Icon::create(kPlistInterface + "money.png", "");
    ASSERT_NE(icon, nullptr);
    // The largest 32-bit unsigned value; handled as a signed number it would come out as -1.
    icon->setIntegerValue(4294967295u);
    EXPECT_EQ(icon->getLabel()->getString(), "4294967295");
    // The text is anchored at its right end and the picture at its left, both at the origin, so
    // the seam stays in place however long the number gets.
    EXPECT_EQ(icon->getLabel()->getAnchorPoint(), Vec2(1.f, 0.5f));
    EXPECT_EQ(icon->getBG()->getAnchorPoint(), Vec2(0.f, 0.5f));
    EXPECT_EQ(icon->getLabel()->getPosition(), Vec2());
    EXPECT_EQ(icon->getBG()->getPosition(), Vec2());
    EXPECT_EQ(icon->getLabel()->getFntFile(), kFontInfoTable);

    // Both kinds of missing picture, a frame of a sheet and a file of its own, have to end in null
    // and not in an icon without a picture.
    EXPECT_EQ(Icon::create(kPlistInterface + "no-such-frame.png", "1"), nullptr);
    EXPECT_EQ(Icon::create("images/no-such-picture.png", "1"), nullptr);
}

TEST_F(ScoresNodeTest, AFloatingIconRisesAndHalfFadesByTheDesignScale) {
    struct Case {
        float s;
        Vec2 rise;
        int opacity;
    };
    // Everything follows the scale, the final opacity too: at 0.5 the rise (15, 100) becomes (7.5,
    // 50) and 128 becomes 64.
    for (const Case& c : {Case{1.f, {15, 100}, 128}, Case{0.5f, {7.5f, 50}, 64}}) {
        SCOPED_TRACE(c.s);
        DesignScale = c.s;
        Icon* icon = Icon::create(kPlistInterface + "money.png", "25");
        icon->setPosition(300, 300);
        field->addChild(icon);
        bool done = false;
        // The callback holds done by reference, so it has to run before this round of the loop
        // ends; the steps below go past the 0.5 s of the effect.
        Action* action = icon->createAndRunDisappearanceEffect(0.5f, CallFunc::create([&done] { done = true; }));
        EXPECT_NE(action, nullptr);
        seconds(0.25f);
        EXPECT_FALSE(done);
        seconds(0.3f);
        EXPECT_TRUE(done) << "then runs at the end";
        EXPECT_NEAR(icon->getPositionX(), 300 + c.rise.x, 1e-3f);
        EXPECT_NEAR(icon->getPositionY(), 300 + c.rise.y, 1e-3f);
        EXPECT_EQ(icon->getLabel()->getOpacity(), c.opacity);
        EXPECT_EQ(icon->getBG()->getOpacity(), c.opacity);
        icon->removeFromParent();
    }
}

// The counters' longest texts stay in the panel's dark strip, each between its neighbours: the
// health right of the heart's ring and left of the coin, the money between the coin and the wave
// arrow, "Wave 15/15" between the arrow and the strip's rounded end; in every language and with
// the half-size fonts of small screens (the strip's places are the panel picture's, times s).
TEST_F(ScoresNodeTest, TheLongestCountersStayInsideTheirPartsOfTheStrip) {
    counters()->setMoney(kScoreMoney, 9999, false);
    counters()->setMoney(kScoreHealth, 20, false);
    for (const std::string& lang : Language::shared()->ids()) {
        for (float s : {1.f, 0.5f}) {
            SCOPED_TRACE(std::string(lang) + (s < 1.f ? " small" : " full size"));
            Language::shared()->set(lang);
            DesignScale = s;
            FileUtils::getInstance()->setSearchPaths(s < 1.f ? std::vector<std::string>{"low"}
                                                             : std::vector<std::string>{});
            ScoresNode* p = ScoresNode::create();
            p->setPosition(400, 400);
            scene->addChild(p);
            p->updateScores();
            // The last wave of the longest level.
            p->showWave(15, 15);
            // The strip inside the panel picture (y up from its lower edge), between the heart's
            // ring, the coin and the arrow as they are drawn.
            auto part = [&](float x0, float x1) {
                return layout_test::toWorld(p, Rect(x0 * s, 18.f * s, (x1 - x0) * s, 32.f * s));
            };
            EXPECT_TRUE(layout_test::fits(p->getHealthLabel(), part(70, 117)));
            EXPECT_TRUE(layout_test::fits(p->getMoneyLabel(), part(147, 234)));
            EXPECT_TRUE(layout_test::fits(p->getWaveLabel(), part(272, 457)));
            // On one line each, and never set smaller than a small phone's player can read.
            for (LabelBMFont* counter : {p->getHealthLabel(), p->getMoneyLabel(), p->getWaveLabel()}) {
                EXPECT_EQ(counter->getLineCount(), 1) << counter->getString();
                EXPECT_GE(counter->getFont()->getCapHeight() * counter->getFitScale(), kReadableCapHeight)
                    << counter->getString();
            }
            EXPECT_NE(p->getWaveLabel()->getString().find("15/15"), std::string::npos);
            if (s == 1.f) {
                EXPECT_EQ(p->getWaveLabel()->getString(), Language::shared()->string("Wave") + " 15/15");
            }
            if (s == 1.f) {   // the half-size sheets are not loaded here: only the full size shows as it is
                frames(1);
                screenshot(std::string("panel-") + lang);
            }
            p->removeFromParent();
        }
    }
    FileUtils::getInstance()->setSearchPaths({});
    Language::shared()->set("en");
}

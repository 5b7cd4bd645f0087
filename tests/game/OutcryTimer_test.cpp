/*
 * Checks the timer that makes units on the battlefield speak, and the cloud that shows their
 * words. The timer and the language table are shared singletons, so what a test sets on them stays
 * in force until it is set again. Time is handled in two ways: whole frames are stepped so that
 * the timer or a cloud runs its course, or tick is called directly to get many outcries with no
 * time passing between them. The cloud tests create outcries by hand for a chosen creep and
 * measure position, fading and how the text fits.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CreepFixture.h"
#include "LayoutFit.h"
#include "game/Outcry.h"
#include "platform/LabelBMFont.h"
#include "platform/FileUtils.h"
#include "support/DesignScale.h"
#include "support/Language.h"

using namespace creep_test;

namespace {

constexpr int kLevelRoads = 70;

class OutcryTimerTest : public CreepFixture {
protected:
    OutcryTimer* timer() { return mlSinglton<OutcryTimer>::shared(); }
    // Looks at the layer's direct children, so an outcry counts from the moment it is added until
    // it leaves the layer.
    std::vector<Outcry*> outcries() const {
        std::vector<Outcry*> list;
        for (platform::Node* node : scene->layer()->getChildren())
            if (Outcry* o = dynamic_cast<Outcry*>(node)) list.push_back(o);
        return list;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) platform::Director::getInstance()->stepFrame(kFrame);
    }
};

}  // namespace

TEST_F(OutcryTimerTest, TheTimeToTheNextOutcryIsDrawnAgainAtEveryStartBetweenTheBounds) {
    OutcryTimer fresh;
    EXPECT_EQ(fresh.getLeft(), 30.f);
    EXPECT_EQ(fresh.getRight(), 30.f);

    timer()->set(15, 20);
    // Fifty draws must give more than 40 different values: a fixed interval would give one, and
    // whole seconds at most five.
    std::set<float> drawn;
    for (int i = 0; i < 50; ++i) {
        timer()->start();
        EXPECT_GE(timer()->getInterval(), 15.f);
        EXPECT_LT(timer()->getInterval(), 20.f);
        drawn.insert(timer()->getInterval());
    }
    EXPECT_GT(drawn.size(), 40u);
    timer()->stop();
    EXPECT_FALSE(timer()->isStarted());

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The call that dies runs in a child process, so the shared timer here keeps its bounds of 15
    // and 20.
    EXPECT_DEATH(timer()->set(20, 15), board_test::checkMessage("m_left <= m_right"));
}

TEST_F(OutcryTimerTest, TheBattleStartsTheTimerAndEachOutcryComesAfterItsDrawnTime) {
    board().loadLevel(kLevelRoads);
    board().startGame();
    ASSERT_TRUE(timer()->isStarted());
    for (int tick = 0; tick < 2; ++tick) {
        float interval = timer()->getInterval();
        EXPECT_GE(interval, 15.f);
        EXPECT_LT(interval, 20.f);
        int n = 0;
        // A newly drawn interval is the sign that the timer fired. The longest wait is 20 s x 45 =
        // 900 frames, so the cap of 1000 ends the loop if it does not fire.
        while (timer()->getInterval() == interval && n < 1000) {
            step();
            ++n;
        }
        EXPECT_NEAR(n, interval * 45.f, 1.5f) << "tick " << tick;
        EXPECT_TRUE(timer()->isStarted()) << "started again after each outcry";
    }
    board().clear();
    EXPECT_FALSE(timer()->isStarted()) << "clearing the board stops it";
}

TEST_F(OutcryTimerTest, OnlyCreepsOrTowersOnTheFieldSpeakAndWithoutABattleTheTimerStops) {
    board().loadLevel(kLevelRoads);
    timer()->set(15, 20);
    timer()->start();

    // Nobody on the field: nothing to show, and the next attempt is drawn anew.
    float before = timer()->getInterval();
    timer()->tick(0);
    EXPECT_TRUE(outcries().empty());
    EXPECT_TRUE(timer()->isStarted());
    EXPECT_NE(timer()->getInterval(), before);

    // Creeps but no towers: the even draws pick a creep, the odd ones find no tower.
    std::vector<mlCreep*> creeps = {creep("car0", RouteSubType::main, 0), creep("tank", RouteSubType::main, 1)};
    // No frame passes between these ticks, so no cloud ages away and all stay to be counted; even
    // draws give about 100 of 200.
    for (int i = 0; i < 200; ++i) timer()->tick(0);
    std::vector<Outcry*> shown = outcries();
    EXPECT_GT(shown.size(), 70u);
    EXPECT_LT(shown.size(), 130u);
    std::set<mlObject*> speakers;
    for (Outcry* o : shown) {
        speakers.insert(o->getUnit());
        EXPECT_EQ(o->getLocalZOrder(), 100000);
        EXPECT_EQ(o->getPosition(), o->getUnit()->getPosition());
    }
    EXPECT_EQ(speakers, (std::set<mlObject*>(creeps.begin(), creeps.end())));

    IGameScene::unregisterInstance(scene);
    timer()->tick(0);
    EXPECT_FALSE(timer()->isStarted()) << "no battle scene, no outcries";
    IGameScene::registerInstance(scene);
}

TEST_F(OutcryTimerTest, ACloudFollowsItsCreepFadesAfterFourSecondsAndGoesAfterFiveOrWithTheCreep) {
    board().loadLevel(kLevelRoads);
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "creep killed" : "cloud runs its time");
        mlCreep* speaker = creep("car0", RouteSubType::main, 0);
        Outcry* outcry = Outcry::create(speaker);
        scene->addObject(outcry, 100000);

        const std::vector<platform::Node*>& parts = outcry->getChildren();
        ASSERT_EQ(parts.size(), 2u);
        platform::Node* cloud = parts[0];
        auto* label = dynamic_cast<platform::LabelBMFont*>(parts[1]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(cloud->getLocalZOrder(), -1);
        EXPECT_EQ(cloud->getAnchorPoint(), platform::Vec2(0, 0));
        std::set<std::string> texts;
        for (int i = 0; i < 4; ++i) texts.insert(mlSinglton<Language>::shared()->string("outcry" + std::to_string(i)));
        EXPECT_EQ(texts.count(label->getString()), 1u) << label->getString();
        // Every outcry, in either language, stays on the cloud's body (the picture less its tail
        // and rim), wrapped to it.
        if (!killed) {
            // The loop below overwrites the label, so its own text is kept to be put back before
            // the timing checks.
            const std::string shown = label->getString();
            const platform::Rect body = layout_test::toWorld(cloud, platform::Rect(22, 18, 112, 60));
            for (const std::string& lang : mlSinglton<Language>::shared()->ids()) {
                mlSinglton<Language>::shared()->set(lang);
                for (int i = 0; i < 4; ++i) {
                    label->setString(mlSinglton<Language>::shared()->string("outcry" + std::to_string(i)));
                    EXPECT_TRUE(layout_test::fits(label, body)) << lang;
                }
            }
            mlSinglton<Language>::shared()->set("en");
            label->setString(shown);
        }

        frames(45);
        EXPECT_EQ(outcry->getPosition(), speaker->getPosition()) << "it follows the creep";
        // Without this, a creep and a cloud both left at x = 0 would pass the check above.
        EXPECT_GT(speaker->getPosition().x, 0.f);

        if (killed) {
            speaker->onDamage(speaker->getHealthCurrent());
            // Killing the creep does not remove the cloud within the same call; it goes in the
            // next frame.
            EXPECT_EQ(outcry->getParent(), scene->layer());
            frame();
            EXPECT_TRUE(outcries().empty()) << "the next frame takes the cloud away with its creep";
            continue;
        }
        // With the 45 frames above this makes 203 frames, about 4.51 s, inside the fade; 23 more
        // make 226, just past 5 s.
        frames(45 * 3 + 23);   // 4.5 s
        EXPECT_GT(cloud->getOpacity(), 0);
        EXPECT_LT(cloud->getOpacity(), 255);
        EXPECT_EQ(label->getOpacity(), cloud->getOpacity());
        frames(23);   // 5 s
        EXPECT_TRUE(outcries().empty());
        speaker->onDamage(speaker->getHealthCurrent());
    }
}

// At half size, with the half-size font and the game's readable floor, every outcry in every
// language keeps its capitals readable and stays on the cloud's body, which grows to hold it.
TEST_F(OutcryTimerTest, AtHalfSizeEveryOutcryIsReadableOnItsCloud) {
    board().loadLevel(kLevelRoads);
    mlCreep* speaker = creep("car0", RouteSubType::main, 0);
    // These three settings are global and come before the first create, so that each cloud is
    // built under them; they are put back at the end.
    DesignScale = 0.5f;
    platform::FileUtils::getInstance()->setSearchPaths({"low"});
    platform::LabelBMFont::setMinimumCapHeight(kReadableCapHeight);
    for (const std::string& lang : mlSinglton<Language>::shared()->ids()) {
        mlSinglton<Language>::shared()->set(lang);
        std::set<std::string> seen;
        // Texts come by chance, so clouds are made until all four were seen. With even draws, 60
        // tries miss one about once in eight million runs.
        for (int i = 0; i < 60 && seen.size() < 4; ++i) {
            Outcry* outcry = Outcry::create(speaker);
            platform::Node* cloud = outcry->getChildren()[0];
            auto* label = dynamic_cast<platform::LabelBMFont*>(outcry->getChildren()[1]);
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(lang + " \"" + label->getString() + "\"");
            seen.insert(label->getString());
            const platform::Rect body = layout_test::toWorld(cloud, platform::Rect(11, 9, 56, 30));   // the half-size picture's body
            EXPECT_TRUE(layout_test::fits(label, body));
            // The height drawn is the font's own cap height times the label's fit scale and its
            // node scale, so a label shrunk too far to fit the cloud fails here.
            EXPECT_GE(label->getFont()->getCapHeight() * label->getFitScale() * label->getScale(), kReadableCapHeight);
        }
        EXPECT_EQ(seen.size(), 4u) << lang;
    }
    platform::LabelBMFont::setMinimumCapHeight(0.f);
    platform::FileUtils::getInstance()->setSearchPaths({});
    DesignScale = 1.f;
    mlSinglton<Language>::shared()->set("en");
}

// The tutorial's steps: what the manager reads from a level's `tutorial` element, making each step
// once, the step's layout and fade-in, which taps close it, and its one report to the board.

#include <pugixml.hpp>

#include "LayoutFit.h"
#include "TutorialFixture.h"
#include "scenes/GameGS.h"
#include "scenes/MainGS.h"
#include "platform/EventListenerTouchAllAtOnce.h"
#include "platform/LabelBMFont.h"
#include "platform/Sprite.h"
#include "support/Language.h"
#include "support/resources.h"
#include "support/Random.h"

using namespace tutorial_test;

namespace {

// The returned node is only a handle into `doc`, so the document is the caller's and must outlive
// every use of the node. A text that does not parse fails the test without ending it.
pugi::xml_node parse(pugi::xml_document& doc, const std::string& text) {
    EXPECT_TRUE(doc.load_string(text.c_str()));
    return doc.first_child();
}

// The arrow: the step's sprite child that lies left of its point.
platform::Sprite* arrowOf(Tutorial* step) {
    // The anchor is what tells the arrow from the commander, who is a sprite child too but is
    // anchored at (0, 0). An anchor x of 1.5 puts the picture's right edge half its width left of
    // its position. Both numbers are exact in a float, so comparing with == works.
    for (platform::Node* child : step->getChildren())
        if (auto* sprite = dynamic_cast<platform::Sprite*>(child))
            if (sprite->getAnchorPoint() == platform::Vec2(1.5f, 0.5f)) return sprite;
    return nullptr;
}

}  // namespace

// Tests that only load and create steps use `own`. Those in which a closed step has to reach the
// board go through manager() and dispatchEvent(), because the board's own manager is the one it
// listens to.
class TutorialTest : public TutorialFixture {
protected:
    // A manager of its own, not the board's.
    TutorialManager own;
};

TEST_F(TutorialTest, TheManagerReadsEveryEventElementAsWritten) {
    // `scale` is the DesignScale in force while loading, and `steps` is the complete map expected
    // afterwards, keyed by event name.
    struct Case {
        const char* what;
        float scale;
        const char* xml;
        std::map<std::string, TutorialManager::TutorialInfo> steps;
    };
    const Case cases[] = {
        {"all attributes", 1.f,
         R"(<tutorial><event event="startwave" text="tutorial_startwave" arrow="118x541" closed="true"/></tutorial>)",
         {{"startwave", {"tutorial_startwave", Point(118, 541), true}}}},
        {"no arrow points at the origin, no closed flag is false", 1.f,
         R"(<tutorial><event event="selectplace" text="k"/></tutorial>)", {{"selectplace", {"k", Point(0, 0), false}}}},
        {"other children are ignored and a later step replaces an earlier one", 1.f,
         R"(<tutorial><event event="a" text="first" arrow="5x6"/><note event="b" text="x"/>
            <event event="a" text="second" closed="true"/></tutorial>)",
         {{"a", {"second", Point(0, 0), true}}}},
        {"on a small screen the arrow is scaled", 0.5f,
         R"(<tutorial><event event="startgame" text="k" arrow="300x200"/></tutorial>)",
         {{"startgame", {"k", Point(150, 100), false}}}},
        {"a missing element reads nothing", 1.f, R"(<map/>)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scale has to be set before load(), as the stored arrow is already scaled: "300x200"
        // at 0.5 is kept as (150, 100).
        DesignScale = c.scale;
        // A fresh manager for each case, since loading adds to the steps a manager already holds.
        TutorialManager manager;
        pugi::xml_document doc;
        pugi::xml_node root = parse(doc, c.xml);
        // The root is either the tutorial element itself or its parent. For `<map/>` child() finds
        // nothing and gives pugixml's null node, which load() must take as a tutorial without
        // steps.
        manager.load(std::string(root.name()) == "tutorial" ? root : root.child("tutorial"));
        // Equal sizes together with the key lookups below prove that the maps have the same keys,
        // so an extra step is caught as well as a missing one.
        ASSERT_EQ(manager.getSteps().size(), c.steps.size());
        for (const auto& [event, info] : c.steps) {
            ASSERT_TRUE(manager.getSteps().count(event)) << event;
            const TutorialManager::TutorialInfo& got = manager.getSteps().at(event);
            EXPECT_EQ(got.text, info.text);
            EXPECT_EQ(got.arrow, info.arrow);
            EXPECT_EQ(got.closed, info.closed);
        }
    }
    // A failed ASSERT above leaves the test before this line; the fixture's TearDown() puts the
    // scale back in that case.
    DesignScale = 1.f;

    // Loading again keeps what it does not replace.
    pugi::xml_document first, second;
    // Event "b" is in both texts and ends as "3", while "a" is only in the first and keeps its
    // "1".
    own.load(parse(first, R"(<tutorial><event event="a" text="1"/><event event="b" text="2"/></tutorial>)"));
    own.load(parse(second, R"(<tutorial><event event="b" text="3"/></tutorial>)"));
    ASSERT_EQ(own.getSteps().size(), 2u);
    EXPECT_EQ(own.getSteps().at("a").text, "1");
    EXPECT_EQ(own.getSteps().at("b").text, "3");
}

TEST_F(TutorialTest, EachEventMakesItsStepOnceAndTheStepIsTheCurrentOne) {
    pugi::xml_document doc;
    own.load(parse(doc, R"(<tutorial><event event="startgame" text="tutorial_startgame"/>
                                   <event event="selectplace" text="tutorial_selectplace"/></tutorial>)"));

    Tutorial* step = own.create("startgame");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getEventName(), "startgame");
    EXPECT_EQ(step->getManager(), &own);
    EXPECT_EQ(own.getCurrentEvent(), step);
    // Making a step takes its entry out of the map. That is how an event is shown once: the next
    // create() for it finds nothing, just as for a name that was never loaded.
    EXPECT_EQ(own.getSteps().count("startgame"), 0u);

    EXPECT_EQ(own.create("startgame"), nullptr) << "a second raise shows nothing";
    EXPECT_EQ(own.create("nosuchevent"), nullptr);
    EXPECT_EQ(own.getCurrentEvent(), step) << "nothing shown, nothing changed";

    // The first step was never closed here, so a new step takes over as the current one even while
    // an older one is open.
    Tutorial* next = own.create("selectplace");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(own.getCurrentEvent(), next);
}

// Every message of the first level, in every language, stays in the bubble's body: under its
// light top band (y 178 of the picture), above the close hint or the bottom rim (y 30), inside its
// sides; the close hint stays inside the sides even at the top of its pulse.
TEST_F(TutorialTest, EveryMessageStaysInTheBubblesBodyInEveryLanguage) {
    // The keys are listed by hand, so a message added to the level is measured only once its key
    // is added here.
    const char* keys[] = {"tutorial_startgame", "tutorial_selectplace", "tutorial_selectackack",
                          "tutorial_startwave", "tutorial_collectgold150", "tutorial_buylaser",
                          "tutorial_upglaser", "tutorial_waverotorplanes", "tutorial_buyflaregun",
                          "tutorial_upgflaregun", "tutorial_finishgame", "tutorial_failedgame"};
    for (const std::string& lang : Language::shared()->ids()) {
        // The language is set before the step is made, so that its labels are built from the texts
        // under test.
        Language::shared()->set(lang);
        for (const char* key : keys) {
            for (bool closable : {true, false}) {
                SCOPED_TRACE(std::string(lang) + " " + key + (closable ? " closable" : ""));
                Tutorial* step = Tutorial::create(key, Point(300, 200), closable);
                battle->getInterfaceNode()->addChild(step);
                // The limits are given in the picture's own units and turned into world
                // rectangles, so the bubble's offset beside the commander needs no allowance here.
                platform::Node* picture = step->getBubble()->getNormalImage();
                const float width = picture->getContentSize().width;
                platform::LabelBMFont* hint = step->getCloseHint();
                // The hint stands on its position (its anchor y is 0), so position plus height is
                // its top edge and the floor for the message. A hint at y 25 that is 20 high
                // leaves the message the band from 45 to 178; without a hint the band starts at
                // 30.
                const float bottom = hint ? hint->getPositionY() + hint->getContentSize().height : 30.f;
                EXPECT_TRUE(layout_test::fits(step->getMessage(),
                                              layout_test::toWorld(picture, platform::Rect(12, bottom, width - 24, 178 - bottom))));
                if (hint) {
                    // The top of the pulse is set by hand. No frame is stepped in this test, so no
                    // animation changes the scale before it is measured.
                    hint->setScale(1.05f);
                    EXPECT_TRUE(layout_test::fits(hint, layout_test::toWorld(picture, platform::Rect(12, 20, width - 24, 60))));
                }
                step->removeFromParent();
            }
        }
    }
    // The language is shared by the whole program and would otherwise stay at the last one tried
    // for the tests that follow.
    Language::shared()->set("en");
}

TEST_F(TutorialTest, TheCommanderStandsInTheCornerWithTheBubbleBesideHimAndTheArrowBobsAtItsPoint) {
    for (bool closable : {true, false}) {
        SCOPED_TRACE(closable ? "closable" : "closed only by the board");
        Tutorial* step = Tutorial::create("tutorial_startwave", Point(300, 200), closable);
        battle->getInterfaceNode()->addChild(step);

        EXPECT_EQ(step->getPosition(), Point(0, 0));
        platform::Sprite* commander = step->getCommander();
        EXPECT_EQ(commander->getAnchorPoint(), platform::Vec2(0, 0));
        EXPECT_EQ(commander->getPosition(), Point(0, 0));
        platform::MenuItemSprite* bubble = step->getBubble();
        EXPECT_EQ(bubble->getAnchorPoint(), platform::Vec2(0, 0));
        // The commander stands at x 0 on his left edge, so the bubble starts 10 units past his
        // right edge: for a picture 150 wide, at x 160.
        EXPECT_EQ(bubble->getPosition(), Point(commander->getContentSize().width + 10, 0));

        platform::Node* picture = bubble->getNormalImage();
        const platform::Size size = picture->getContentSize();
        platform::LabelBMFont* message = step->getMessage();
        EXPECT_EQ(message->getString(), text("tutorial_startwave"));
        EXPECT_EQ(message->getParent(), picture);
        EXPECT_EQ(message->getPositionX(), size.width / 2);
        // The label's width counts before its scale is applied, so the product is the width on
        // screen. In a picture 430 wide the lines may take 400, which at a scale of 0.8 means a
        // label width of 500.
        EXPECT_FLOAT_EQ(message->getWidth() * message->getScale(), size.width - 30);

        platform::LabelBMFont* hint = step->getCloseHint();
        if (closable) {
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(hint->getString(), text(kTextTapForClose));
            EXPECT_EQ(hint->getParent(), picture);
            EXPECT_EQ(hint->getAnchorPoint(), platform::Vec2(0.5f, 0));
            EXPECT_EQ(hint->getPosition(), Point(size.width / 2, 25));
        } else {
            EXPECT_EQ(hint, nullptr);
        }

        platform::Sprite* arrow = arrowOf(step);
        ASSERT_NE(arrow, nullptr);
        // Checked before the first frame, because the swing moves the arrow away from its point.
        EXPECT_EQ(arrow->getPosition(), Point(300, 200));

        // Everything starts transparent and has faded in after 0.6 s; the arrow swings out about 15
        // to the right (a little further at the turn) and is back at its point after a second.
        std::vector<platform::Node*> fading = {picture, message, commander, arrow};
        if (hint) fading.push_back(hint);
        for (platform::Node* n : fading) EXPECT_EQ(n->getOpacity(), 0);
        float furthest = 0;
        // Frames are 1/45 s long, so the 45 of them make one second and frame 27 is the 0.6 s
        // mark. The position is sampled after each frame because the turning point falls somewhere
        // in between.
        for (int frame = 1; frame <= 45; ++frame) {
            frames(1);
            furthest = std::max(furthest, arrow->getPositionX());
            if (frame == 27) {
                for (platform::Node* n : fading) EXPECT_EQ(n->getOpacity(), 255);
            }
        }
        // The arrow starts at x 300, so the furthest point must lie between 15 and 20 units out.
        EXPECT_GT(furthest, 315);
        EXPECT_LT(furthest, 320);
        EXPECT_NEAR(arrow->getPositionX(), 300, 0.5f);
        step->removeFromParent();
    }
}

TEST_F(TutorialTest, ATapOnTheBubbleClosesOnlyAClosableStepAndNeverReachesTheField) {
    // What reaches the field below the interface.
    int fieldTouches = 0;
    auto field = platform::EventListenerTouchAllAtOnce::create();
    // Touches are counted, not calls, since one call can bring several. The lambda refers to a
    // local counter, so it must not run after the test body has returned.
    field->onTouchesEnded = [&](const std::vector<platform::Touch*>& touches) { fieldTouches += int(touches.size()); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(field, battle->scene());

    for (bool closable : {true, false}) {
        SCOPED_TRACE(closable ? "closable" : "closed only by the board");
        pugi::xml_document doc;
        // Loaded anew in each round: the dispatch below uses the step up, and the closed flag
        // differs.
        manager()->load(parse(doc, std::string("<tutorial><event event=\"upglaser\" text=\"tutorial_upglaser\" closed=\"") +
                                       (closable ? "true" : "false") + "\"/></tutorial>"));
        ASSERT_TRUE(board().dispatchEvent("upglaser"));
        Tutorial* step = manager()->getCurrentEvent();
        // The fade-in has to be over before the tap. Otherwise an opacity below 255 could come
        // from the step still appearing and would not show that it is closing.
        seconds(0.6f);
        fieldTouches = 0;

        // The commander is only a picture: a tap on him is the field's.
        tap(step->getCommander()->convertToWorldSpace(Point(60, 60)));
        EXPECT_EQ(fieldTouches, 1);

        tap(bubbleCentre(step));
        EXPECT_EQ(fieldTouches, 1) << "the step's menu takes every tap on its bubble";
        frames(2);
        // A closing step stops being the current one at once, although it stays on the screen
        // until its delay is over. That is why `step` can still be asked for its bubble two frames
        // after the tap.
        EXPECT_EQ(manager()->getCurrentEvent() == nullptr, closable);
        EXPECT_EQ(step->getBubble()->getOpacity() < 255, closable) << "a closing bubble fades out";
        afterClose();
        EXPECT_EQ(stepsOnScreen().empty(), closable);

        if (!closable) {
            // The closed flag governs only taps: close() called from code takes away a step that a
            // tap could not.
            step->close(nullptr);
            afterClose();
            EXPECT_TRUE(stepsOnScreen().empty()) << "the board closes it";
        }
    }
}

TEST_F(TutorialTest, AStepClosedTwiceWithinItsDelayReportsToTheBoardOnce) {
    // On any level but the first, a closed "startgame" step starts the battle: the scene's
    // startGame() counts the reports.
    for (float gap : {0.f, 0.25f, 0.5f}) {
        SCOPED_TRACE("second close after " + std::to_string(gap) + " s");
        battle->startGames = 0;
        pugi::xml_document doc;
        manager()->load(parse(doc, R"(<tutorial><event event="startgame" text="tutorial_startgame" closed="true"/></tutorial>)"));
        ASSERT_TRUE(board().dispatchEvent("startgame"));
        Tutorial* step = manager()->getCurrentEvent();
        seconds(0.6f);
        // Where the bubble was: the step may be gone by the second tap.
        const Point bubble = bubbleCentre(step);

        step->close(nullptr);   // the board, then the player
        // seconds() rounds up to whole frames: a gap of 0 steps none, so both closes fall in the
        // same frame, 0.25 s gives 12 frames and 0.5 s gives 23.
        seconds(gap);
        tap(bubble);
        seconds(1.2f);
        // Exactly one: 0 would mean that the second close cancelled the report, 2 that it made
        // another.
        EXPECT_EQ(battle->startGames, 1);
        EXPECT_TRUE(stepsOnScreen().empty());
    }
}

TEST_F(TutorialTest, ANewerStepTakesAnOpenOneOffTheScreenAtOnceAndUnreported) {
    pugi::xml_document doc;
    manager()->load(parse(doc, R"(<tutorial><event event="buylaser" text="tutorial_buylaser"/>
                                             <event event="upglaser" text="tutorial_upglaser"/>
                                             <event event="waverotorplanes" text="tutorial_waverotorplanes"/>
                                             </tutorial>)"));
    ASSERT_TRUE(board().dispatchEvent("buylaser"));
    // No frame is stepped between the two events, nor before the checks that follow, so the first
    // step has to leave the screen inside this call and not after a fade.
    ASSERT_TRUE(board().dispatchEvent("waverotorplanes"));
    EXPECT_EQ(stepsOnScreen(), std::vector<std::string>{"waverotorplanes"});
    EXPECT_EQ(openEvent(), "waverotorplanes");
    afterClose();
    // buylaser was never reported closed: its chain (the laser's upgrade step) did not go on.
    EXPECT_EQ(stepsOnScreen(), std::vector<std::string>{"waverotorplanes"});
    // A step that was made leaves the map, so an entry still there proves that "upglaser" was not
    // raised.
    EXPECT_EQ(manager()->getSteps().count("upglaser"), 1u);
}

// The first steps of the first level over the real battle scene, as pictures in
// <build>/test-shots/tutorial-*.png. The player's actions are handed to the board directly.
class TutorialLookTest : public support_test::ScreenFixture {
protected:
    // A fatal failure inside openScreen() ends only that function, hence the check before anything
    // else needs the screen. The tutorial is installed here so that the maker is in place when the
    // test creates its battle scene and board.
    void SetUp() override {
        openScreen();
        if (HasFatalFailure()) return;
        MainGS::loadSheets();
        Random::setSeed(3);
        TutorialManager::install();
    }
    // The director lets go of the scene first and the pool then drops what was autoreleased; only
    // after that are the maker and the shared timer put back.
    void TearDown() override {
        director()->reset();
        platform::AutoreleasePool::getInstance()->clear();
        ITutorialManager::setMaker(nullptr);
        mlSinglton<OutcryTimer>::shared()->stop();
    }
};

TEST_F(TutorialLookTest, TheFirstStepsOfTheFirstLevelOverTheBattle) {
    platform::Scene* scene = GameGS::createScene();
    GameGS* battle = GameGS::getInstance();
    GameBoard* board = battle->getGameBoard();
    board->loadLevel(0);
    director()->runWithScene(scene);
    auto shown = [&] {
        ITutorialManager::IStep* step = board->getTutorialManager()->getCurrentEvent();
        return step ? step->getEventName() : std::string();
    };
    // Unlike the fixture's seconds(), this cuts off a part of a frame: 0.1 s is 4 frames, not 5.
    auto wait = [](float s) {
        for (int i = 0; i < int(s * 45); ++i) platform::Director::getInstance()->stepFrame(kFrame);
    };

    wait(0.1f);
    tap(Point(500, 700));   // the first tap starts the battle
    wait(0.7f);
    EXPECT_EQ(shown(), "startgame");
    screenshot("tutorial-1-startgame");

    board->tut_onSelectTowerPlace(nullptr);
    wait(1.2f);
    EXPECT_EQ(shown(), "selectplace");
    screenshot("tutorial-2-selectplace");

    // create() hands out an autoreleased tower, so the RefPtr keeps it alive over the frames
    // stepped before it is used again.
    platform::RefPtr<StubTower> ackack = StubTower::create("ackack", 1, 5);
    board->tut_onBuildTower(ackack);
    wait(1.2f);
    EXPECT_EQ(shown(), "selectackack");
    screenshot("tutorial-3-selectackack");

    // The level is raised before the board is told, so that the hook sees a tower of level 3 out
    // of 5.
    ackack->setLevel(3);
    board->tut_onUpgradeTower(ackack);
    wait(1.2f);
    EXPECT_EQ(shown(), "startwave");
    screenshot("tutorial-4-startwave");

    // The last step lies over the results window.
    tap(Point(460, 120));
    wait(0.6f);
    board->onFinishGame();
    wait(1.5f);
    EXPECT_EQ(shown(), "finishgame");
    screenshot("tutorial-5-finishgame");
}

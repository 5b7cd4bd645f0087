/*
 * Checks scripts that play input into the game: lines of a time in seconds and an action are
 * parsed into events, and the events are fed to the dispatcher as the director's time reaches
 * them. A refused script reports its name and the line at fault. The first three tests only parse
 * or load; the last runs a scene and feeds the script before every frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/InputScript.h"
#include "platform/Scene.h"

using namespace platform;

TEST(InputScriptTest, MalformedLinesAreReportedWithTheirLineNumber) {
    // Comments and blank lines count too, so the bad line after them is the fourth. The words inf
    // and nan are refused although the C library's number parsers accept them.
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"0.5 tap 10\n", ":1:"},
        {"# comment\n\n1 tap 1 2\nx tap 1 2\n", ":4:"},
        {"1 down A 1 2\n", ":1:"},
        {"1 key home\n", ":1:"},
        {"1 wave 3\n", ":1:"},
        {"-1 tap 1 2\n", ":1:"},
        {"2 text\n", ":1:"},
        {"1 tap 1 2\n2 key back\n0.5 tap 3 4\n", ":3:"},   // times go back
        {"inf tap 1 2\n", ":1:"},
        {"1 tap nan 2\n", ":1:"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.parse(c.text, "script.txt", error)) << c.text;
        EXPECT_NE(error.find(std::string("script.txt") + c.where), std::string::npos) << error;
    }
}

TEST(InputScriptTest, AScriptIsCappedInSizeAndInEventsAsABattleLogIs) {
    InputScript script;
    std::string error;
    // A device that reads on for ever stops at the cap, and nothing of it is kept.
    EXPECT_FALSE(script.load("/dev/zero", error));
    EXPECT_NE(error.find("cannot read the input script /dev/zero: larger than 64 MB"), std::string::npos) << error;
    EXPECT_TRUE(script.events().empty());
    // A directory can often be opened like a file and fails only when read; that must be an error,
    // not an empty script.
    EXPECT_FALSE(script.load("/", error));
    EXPECT_NE(error.find("cannot read the input script /"), std::string::npos) << error;

    // A tap is two events: the last tap that still fits, and one more.
    std::string taps;
    // Equal times are allowed, so every tap may stand at 0.
    for (size_t i = 0; i < InputScript::kMaxEvents / 2; ++i) taps += "0 tap 1 1\n";
    ASSERT_TRUE(script.parse(taps, "taps", error)) << error;
    EXPECT_EQ(script.events().size(), InputScript::kMaxEvents);
    EXPECT_FALSE(script.parse(taps + "1 key back\n", "taps", error));
    EXPECT_NE(error.find("taps:" + std::to_string(InputScript::kMaxEvents / 2 + 1) + ": more events"), std::string::npos)
        << error;
    // The refused parse also drops the events of the good parse before it.
    EXPECT_TRUE(script.events().empty());
}

TEST(InputScriptTest, AByteOrderMarkIsSkippedAndControlBytesInAnErrorAreEscaped) {
    InputScript s;
    std::string error;
    EXPECT_TRUE(s.parse("\xEF\xBB\xBF" "1 tap 10 20\n", "bom.txt", error)) << error;
    // Not finished means that the tap after the mark was really taken as an event.
    EXPECT_FALSE(s.finished());

    // The unknown word is quoted in the error, so raw control bytes in it would reach the terminal
    // that prints it.
    EXPECT_FALSE(s.parse("1 tap 1 2\n2 \x1B[31mwave\x07\n", "esc.txt", error));
    EXPECT_NE(error.find("esc.txt:2:"), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1B'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x07'), std::string::npos) << error;
    EXPECT_NE(error.find("\\x1B[31m"), std::string::npos) << error;
}

TEST(InputScriptTest, EventsArriveOnTheirFramesAndATapReleasesOneFrameLater) {
    Director* d = Director::getInstance();
    // Frame and time counts must start from zero, as the log below holds absolute frame numbers.
    d->reset();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    std::vector<std::string> log;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t) {
        log.push_back("began " + std::to_string(d->getTotalFrames()) + " " + std::to_string(int(t->getLocation().x)));
        return true;
    };
    touches->onTouchMoved = [&](Touch*) { log.push_back("moved " + std::to_string(d->getTotalFrames())); };
    touches->onTouchEnded = [&](Touch*) { log.push_back("ended " + std::to_string(d->getTotalFrames())); };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode k, char) {
        if (k == KeyCode::Back) log.push_back("back " + std::to_string(d->getTotalFrames()));
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse("0.2 key back\n1 tap 100 200\n# drag\n2 down 4 10 10\n2.5 move 4 30 10\n3 up 4 30 10\n",
                        "t", error))
        << error;
    const float dt = 1.f / 45;
    // 180 frames are 4 seconds, one more than the last event needs.
    for (int i = 0; i < 180; ++i) {
        s.feed(d->getTotalTime(), dt, *d->getEventDispatcher());
        d->stepFrame(dt);
    }
    EXPECT_TRUE(s.finished());
    // At 45 frames a second, 0.2 s is frame 9, 1 s is 45, 2 s is 90 and 3 s is 135. 2.5 s falls at
    // 112.5 and arrives on the next whole frame, 113.
    EXPECT_EQ(log, (std::vector<std::string>{"back 9", "began 45 100", "ended 46", "began 90 10", "moved 113",
                                             "ended 135"}));
    // The call-backs refer to locals of this test, so the scene they are tied to must not stay
    // with the director.
    d->reset();
}

// The text form of the player's commands, as logs and input scripts carry them: every command reads
// back as itself, and a malformed one is refused with what was expected.

#include <gtest/gtest.h>

#include <string>

#include "support/BattleCommand.h"
#include "support/BattleLog.h"

TEST(BattleCommandTest, EveryCommandReadsBackAsItself) {
    // Includes both forms of pause, place 0 and a kind ending in a digit, which are easy to lose
    // in the text form.
    const BattleCommand commands[] = {
        BattleCommand::start(),          BattleCommand::build("ackack", 3), BattleCommand::upgrade(0),
        BattleCommand::sell(12),         BattleCommand::select(7),          BattleCommand::dismiss(),
        BattleCommand::setSpeed(3),      BattleCommand::pause(false),       BattleCommand::pause(true),
        BattleCommand::resume(),         BattleCommand::callWave(),         BattleCommand::undo(),
        BattleCommand::setTarget(4, TargetMode::strongest), BattleCommand::pauseForCard("rotorplane2"),
    };
    for (const BattleCommand& c : commands) {
        BattleCommand back;
        std::string error;
        // Asserts rather than expects, because `back` means nothing once parsing has failed.
        ASSERT_TRUE(BattleCommand::parse(c.toText(), back, error)) << c.toText() << ": " << error;
        EXPECT_EQ(back, c) << c.toText();
    }
    // The round trip would also pass if toText and parse changed their wording together; these
    // fixed texts pin the words that stored logs and scripts contain.
    EXPECT_EQ(BattleCommand::build("laser", 5).toText(), "build laser 5");
    EXPECT_EQ(BattleCommand::pause(true).toText(), "pause settings");
    EXPECT_EQ(BattleCommand::pauseForCard("tank1").toText(), "pause card tank1");
    EXPECT_EQ(BattleCommand::setTarget(2, TargetMode::nearest).toText(), "target 2 nearest");

    // The targeting modes go round.
    TargetMode mode = TargetMode::first;
    std::string order;
    // The name is added before the mode moves on, so five steps through four modes must end on
    // "first" again.
    for (int i = 0; i < 5; ++i, mode = BattleCommand::nextTarget(mode)) order += std::string(BattleCommand::targetName(mode)) + " ";
    EXPECT_EQ(order, "first last strongest nearest first ");
}

TEST(BattleCommandTest, MalformedCommandsAreRefusedWithWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error;
    };
    // An unknown first word is quoted back, while a known command with bad arguments answers with
    // its whole usage. Speeds 0 and 4 lie just outside the range 1 to 3, and a kind with capitals
    // and a hyphen is refused like a place that is negative or too large.
    const Case cases[] = {
        {"", "expected a command"},
        {"fly 3", "unknown command 'fly'"},
        {"build ackack", "expected 'build KIND PLACE'"},
        {"build Ack-Ack 3", "expected 'build KIND PLACE'"},
        {"build ackack -1", "expected 'build KIND PLACE'"},
        {"build ackack 100000", "expected 'build KIND PLACE'"},
        {"upgrade", "expected 'upgrade PLACE'"},
        {"sell x", "expected 'sell PLACE'"},
        {"speed 4", "expected 'speed 1|2|3'"},
        {"speed 0", "expected 'speed 1|2|3'"},
        {"pause now", "expected 'pause [settings] | pause card KIND'"},
        {"pause card", "expected 'pause [settings] | pause card KIND'"},
        {"target 1 weakest", "expected 'target PLACE first|last|strongest|nearest'"},
        {"undo 3", "'undo' takes nothing after it"},
    };
    for (const Case& c : cases) {
        // Starts as a known command so that a parse which fails halfway and has already written to
        // it would be noticed.
        BattleCommand out = BattleCommand::undo();
        std::string error;
        EXPECT_FALSE(BattleCommand::parse(c.text, out, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(out, BattleCommand::undo()) << "a refused text leaves the command as it was";
    }
}

TEST(BattleCommandTest, ALogOfCommandsReadsBackAndAnOldLogOfTouchesStillReads) {
    // The number after "isle-battle-log" tells the formats apart: 2 carries commands, 1 carries
    // touches and keys.
    const std::string commands =
        "isle-battle-log 2\nversion 0.1.0\nlevel 3\nseed 7\ngarage ackack 0\n"
        "45 cmd start\n117 cmd build flaregun 5\n300 cmd target 5 nearest\n900 cmd pause settings\n901 cmd resume\n"
        "2999 end money 58 health 19 wave 2 creeps 4\n";
    BattleLog log;
    std::string error;
    ASSERT_TRUE(log.parse(commands, error)) << error;
    EXPECT_FALSE(log.isTouchLog());
    // The "end" line is not an event, so only the five cmd lines count, and events[1] is the build
    // order.
    ASSERT_EQ(log.events.size(), 5u);
    EXPECT_EQ(log.events[1].kind, BattleLog::Event::Kind::Command);
    EXPECT_EQ(log.events[1].command, BattleCommand::build("flaregun", 5));
    EXPECT_EQ(log.events[2].command, BattleCommand::setTarget(5, TargetMode::nearest));
    // Comparing the whole text shows that nothing is lost in between, the header and the end line
    // included.
    EXPECT_EQ(log.toText(), commands);

    const std::string touches = "isle-battle-log 1\nversion 0.1.0\nlevel 3\nseed 7\ngarage ackack 0\n"
                                "44 began 0 300 300\n45 ended 0 300 300\n960 key char1 down\n";
    // Reads into the log that still holds the first text. Three events afterwards, not eight, and
    // no end line in the output show that parse replaces the old contents instead of adding to
    // them.
    ASSERT_TRUE(log.parse(touches, error)) << error;
    EXPECT_TRUE(log.isTouchLog());
    // The key line counts as an event beside the two touches.
    EXPECT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.toText(), touches) << "written again in its own format";
}

// The battle log's text format: what is written reads back the same, a file cut anywhere keeps its
// whole records and nothing else, and a damaged file is refused with the line that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BattleLog.h"
#include "support/Random.h"

namespace {

// Seven events plus the end line give eight records after a header of five lines, thirteen lines
// in all. The tests below count on that layout. The steps must not fall from one event to the
// next, because the reader refuses steps that go backwards.
BattleLog sampleLog() {
    BattleLog log;
    log.version = "0.1.0";
    log.level = 4;
    log.seed = 7;
    log.garage = {{"ackack", 2}, {"laser", 0}, {"tesla", 4}};
    using K = BattleLog::Event::Kind;
    log.events.push_back({44, K::Began, {{0, 300.f, 300.f}}, ""});
    log.events.push_back({45, K::Ended, {{0, 300.f, 300.f}}, ""});
    // 684.25 and 312.125 have exact float values, while 0.1 and 767.9 do not. The latter come back
    // bit for bit only if the text carries enough digits.
    log.events.push_back({94, K::Moved, {{1, 684.25f, 312.125f}, {2, 0.1f, 767.9f}}, ""});
    // Two events may share a step: 94 follows 94 here, and only a smaller number is refused.
    log.events.push_back({94, K::Cancelled, {{1, 684.25f, 312.125f}, {2, 0.1f, 767.9f}}, ""});
    log.events.push_back({120, K::KeyDown, {}, "back"});
    log.events.push_back({121, K::KeyUp, {}, "back"});
    // The highest step among the events is 300, which decides lastStep() once the end line is
    // gone.
    log.events.push_back({300, K::KeyDown, {}, "char1"});
    // The leading true marks the end as present, and 2999 is then what lastStep() returns.
    log.end = {true, 2999, 58, 19, 2, 4};
    return log;
}

}  // namespace

TEST(BattleLogTest, WhatIsWrittenReadsBackTheSameToTheLastBitOfEveryCoordinate) {
    const BattleLog log = sampleLog();
    BattleLog back;
    std::string error;
    // Stops the test on failure, since comparing a log that was not read would only add noise.
    ASSERT_TRUE(back.parse(log.toText(), error)) << error;
    EXPECT_TRUE(back == log) << back.toText();
    EXPECT_EQ(back.lastStep(), 2999u);

    // Without the end line the log reaches the step after its last event.
    BattleLog open = log;
    // A default End is not present, so toText() writes no end line. `back` still holds the end
    // from the first parse, so the check below also shows that parse() clears what the object held
    // before.
    open.end = BattleLog::End();
    ASSERT_TRUE(back.parse(open.toText(), error)) << error;
    EXPECT_FALSE(back.end.present);
    // The last event is at step 300, so the log reaches 300 + 1 = 301.
    EXPECT_EQ(back.lastStep(), 301u);
}

TEST(BattleLogTest, AFileCutAnywhereKeepsItsWholeRecordsAndNeverMore) {
    const std::string text = sampleLog().toText();
    // Offsets just past each line break. A cut at such an offset keeps that line whole, break
    // included.
    std::vector<size_t> lineEnds;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') lineEnds.push_back(i + 1);
    const size_t header = lineEnds[4];   // the five header lines
    // Runs from the empty text up to and including the uncut one, hence <= rather than <.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        BattleLog back;
        std::string error;
        const bool ok = back.parse(text.substr(0, cut), error);
        // A cut one byte short of `header` loses just the line break of the garage line, and that
        // already makes the header incomplete. From `header` on, a half-written last record is
        // dropped without an error.
        EXPECT_EQ(ok, cut >= header) << error;
        if (!ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Every record whose line break made it, and none that did not.
        size_t whole = 0;
        // A line counts once its break lies within the cut, so end == cut is still whole.
        for (size_t end : lineEnds)
            if (end <= cut) ++whole;
        // Cannot wrap below zero: cuts that leave fewer than five whole lines have already gone
        // through the continue above.
        const size_t records = whole - 5;
        // The uncut text has 13 whole lines, so 8 records, of which 7 are events. The cap keeps
        // the end line from being counted as an event.
        const size_t events = std::min(records, sampleLog().events.size());
        EXPECT_EQ(back.events.size(), events);
        // The end line is the eighth record, so it is present only when records exceeds 7.
        EXPECT_EQ(back.end.present, records > sampleLog().events.size());
    }
}

TEST(BattleLogTest, DamagedLogsAreRefusedWithTheLineThatIsWrong) {
    const std::string header = "isle-battle-log 1\nversion 0.1.0\nlevel 4\nseed 7\ngarage ackack 1\n";
    struct Case {
        std::string text;
        std::string line;   // the start of the message
    };
    const std::vector<Case> cases = {
        {"", "line 1"},
        {"hello\n", "line 1: not a battle log"},
        {"isle-battle-log 3\n", "line 1: battle log format 3"},
        {"isle-battle-log 1\nversion 0.1.0\nlevel 4\nseed 7\ngarage ackack 1\n10 cmd start\n", "line 6: a format 1 log holds no commands"},
        {"isle-battle-log 2\nversion 0.1.0\nlevel 4\nseed 7\ngarage ackack 1\n10 cmd build ackack\n", "line 6: expected 'build KIND PLACE'"},
        {"isle-battle-log 2\nversion 0.1.0\nlevel 4\nseed 7\ngarage ackack 1\n10 cmd launch\n", "line 6: unknown command"},
        {"isle-battle-log 1\nversion 0.1.0\n10 began 0 1 1\n", "line 3: the header is incomplete"},
        {header + "10 began 0 1\n", "line 6"},
        {header + "10 began 0 1 1 2\n", "line 6"},
        {header + "10 began 0 nan 1\n", "line 6"},
        {header + "10 began 0 1e30 1\n", "line 6"},
        {header + "10 began 0 1 inf\n", "line 6"},
        {header + "10 began -1 1 1\n", "line 6"},
        {header + "10 pressed 0 1 1\n", "line 6: unknown event"},
        {header + "10 key escape down\n", "line 6: unknown key"},
        {header + "10 key back sideways\n", "line 6"},
        {header + "10 began 0 1 1\n9 ended 0 1 1\n", "line 7: steps go backwards"},
        {header + "-5 began 0 1 1\n", "line 6: expected a step number"},
        {header + "99999999999 began 0 1 1\n", "line 6: expected a step number"},
        {header + "10 end money 1 health 2 wave 3\n", "line 6"},
        {header + "10 end money 1 health 2 wave 3 creeps 4\n11 began 0 1 1\n", "line 7: nothing may follow"},
        {"isle-battle-log 1\nversion 0.1.0\nlevel x\n", "line 3"},
        {"isle-battle-log 1\nversion 0.1.0\nlevel 1\nseed 99999999999\n", "line 4"},
        {"isle-battle-log 1\nversion 0.1.0\nlevel 1\nseed 1\ngarage ackack -1\n", "line 5"},
        {"isle-battle-log 1\nversion 0.1.0\nlevel 1\nseed 1\ngarage ackack\n", "line 5"},
        {header + std::string(3000, '1') + "\n", "line 6: line too long"},
        // The header comes first: a header line among the events would change the battle they
        // belong to half-way (another seed, another garage).
        {header + "10 began 0 1 1\nseed 8\n", "line 7: 'seed' belongs to the header"},
        {header + "10 began 0 1 1\nlevel 5\n11 ended 0 1 1\n", "line 7: 'level' belongs to the header"},
        {header + "10 began 0 1 1\ndifficulty veteran\n", "line 7: 'difficulty' belongs to the header"},
        {header + "10 end money 1 health 2 wave 3 creeps 4\ngarage ackack 2\n", "line 7: 'garage' belongs to the header"},
        {header + "10 began 0 1 1\n" + header, "line 7: 'isle-battle-log' belongs to the header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BattleLog log;
        std::string error;
        EXPECT_FALSE(log.parse(c.text, error));
        // Compares only the start of the message, as far as the expected text goes, so details
        // after it may change freely.
        EXPECT_EQ(error.compare(0, c.line.size(), c.line), 0) << error;
        // Many of these texts have a good "level 4" line, and some a good event, before the
        // damage. A refused log must still come out with level -1 and no events, so a caller
        // cannot play half of it.
        EXPECT_EQ(log.level, -1);
        EXPECT_TRUE(log.events.empty());
    }
}

TEST(BattleLogTest, RandomDamageNeverBreaksTheReader) {
    // Bytes flipped at random in a real log: the reader either reads it or says why, always within
    // its limits.
    const std::string text = sampleLog().toText();
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    Random random(3);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = text;
        const int flips = 1 + int(random.below(4));
        // A place can be hit twice, and the new byte can equal the old one, so a round may leave
        // the text readable or even unchanged. That is why both outcomes of parse() are accepted
        // below.
        for (int i = 0; i < flips; ++i)
            damaged[size_t(random.below(long(damaged.size())))] = char(random.below(256));
        BattleLog log;
        std::string error;
        if (log.parse(damaged, error)) {
            // Damage may turn a number into another valid one, so the content is not compared,
            // only that it keeps to the limits.
            EXPECT_LE(log.events.size(), BattleLog::kMaxEvents);
            for (const BattleLog::Event& e : log.events) {
                EXPECT_LE(e.step, BattleLog::kMaxStep);
                EXPECT_LE(e.fingers.size(), BattleLog::kMaxFingers);
            }
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(RandomTest, TheStreamsAreTheCLibrarysSequenceAndNeverMix) {
    // The 48-bit generator of the lrand48 family, seeded as srand48 seeds it.
    Random r(7);
    srand48(7);
    // The two generators draw in turn. If r shared its state with lrand48(), each would take
    // numbers from the other and the sequences would part. The assertion stops at the first
    // difference, as the rest would differ too.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.next(), lrand48()) << i;

    // Drawing from the looks stream leaves the game stream where it was.
    Random::setSeed(11);
    // Starts the game stream from the fixed seed 11. The second startBattle() below rewinds it to
    // the same point, so both lists should hold the same 20 numbers.
    Random::startBattle();
    std::vector<long> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(Random::game().next());
    Random::startBattle();
    std::vector<long> mixed;
    for (int i = 0; i < 20; ++i) {
        Random::looks().next();
        mixed.push_back(Random::game().next());
    }
    EXPECT_EQ(plain, mixed);

    // A recorded seed is taken once, then the fixed seed again.
    Random::setNextBattleSeed(99);
    // startBattle() returns the seed it used: the recorded 99 for one battle, then 11 from
    // setSeed() again.
    EXPECT_EQ(Random::startBattle(), 99);
    EXPECT_EQ(Random::startBattle(), 11);
    Random::clearSeed();
    EXPECT_FALSE(Random::isSeedFixed());
}

TEST(BattleLogTest, TheDifficultyIsAHeaderLineThatANormalBattleLeavesOut) {
    BattleLog log = sampleLog();
    std::string error;
    BattleLog back;
    // A log without the line (every log from before difficulties) is a normal battle.
    EXPECT_EQ(log.toText().find("difficulty"), std::string::npos);
    ASSERT_TRUE(back.parse(log.toText(), error)) << error;
    EXPECT_EQ(back.difficulty, Difficulty::normal);
    for (Difficulty::Level level : {Difficulty::casual, Difficulty::veteran}) {
        log.difficulty = level;
        const std::string text = log.toText();
        // The line breaks on both sides make sure the difficulty stands on a line of its own.
        EXPECT_NE(text.find(std::string("\ndifficulty ") + Difficulty::name(level) + "\n"), std::string::npos) << text;
        ASSERT_TRUE(back.parse(text, error)) << error;
        EXPECT_TRUE(back == log) << back.toText();
    }
    // Back to normal, so that the text has no difficulty line and the damaged one inserted below
    // is the only one.
    log.difficulty = Difficulty::normal;
    std::string text = log.toText();
    const size_t garage = text.find("garage");
    const size_t lineEnd = text.find('\n', garage) + 1;
    // An unknown name, no name at all, and one name too many.
    for (const char* bad : {"difficulty hard\n", "difficulty\n", "difficulty veteran casual\n"}) {
        SCOPED_TRACE(bad);
        std::string damaged = text;
        damaged.insert(lineEnd, bad);
        EXPECT_FALSE(back.parse(damaged, error));
        EXPECT_EQ(error.compare(0, 7, "line 6:"), 0) << error;
    }
}

TEST(BattleLogTest, ACreepCardsPauseIsACommandOfItsOwnThatReadsBack) {
    BattleLog log = sampleLog();
    // A format 1 log may hold no commands, so the format is set before any are added.
    log.format = BattleLog::kFormat;
    log.events.clear();
    BattleLog::Event pause;
    pause.step = 400;
    pause.kind = BattleLog::Event::Kind::Command;
    pause.command = BattleCommand::pauseForCard("tank1");
    log.events.push_back(pause);
    // Copies the step, the kind and the command, then replaces the step and the command. The kind
    // must stay Command.
    BattleLog::Event resume = pause;
    resume.step = 700;
    resume.command = BattleCommand::resume();
    log.events.push_back(resume);
    const std::string text = log.toText();
    EXPECT_NE(text.find("\n400 cmd pause card tank1\n"), std::string::npos) << text;
    BattleLog back;
    std::string error;
    ASSERT_TRUE(back.parse(text, error)) << error;
    EXPECT_TRUE(back == log) << back.toText();
    // A pause for a card must stay distinct from a plain pause after reading back, not merely read
    // as some pause.
    EXPECT_FALSE(back.events[0].command == BattleCommand::pause(false));

    // The card's name missing, one with characters that are refused, two names, and "card" after
    // another word.
    for (const char* bad : {"pause card", "pause card Tank!", "pause card tank1 tank2", "pause settings card"}) {
        BattleCommand c;
        EXPECT_FALSE(BattleCommand::parse(bad, c, error)) << bad;
    }
}

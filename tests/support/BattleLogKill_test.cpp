// The battle log is written the way the battle writes it (the whole log through a temporary file and
// a rename): a kill at any moment leaves the old log or the new one, whole, never a mix and never
// nothing.
#include <gtest/gtest.h>


#include <string>

#include "KillLoop.h"
#include "platform/FileUtils.h"
#include "support/BattleLog.h"

using platform::FileUtils;

namespace {

// A log after `saves` saves: one touch per save, and an end line that says how many there are.
BattleLog logAfter(unsigned saves) {
    BattleLog log;
    log.version = "0.1.0";
    log.level = 5;
    log.seed = 7;
    log.garage = {{"ackack", 1}, {"tesla", 2}};
    for (unsigned i = 0; i < saves; ++i)
        log.events.push_back({i * 10, BattleLog::Event::Kind::Began, {{0, float(i % 1000), 300.f}}, ""});
    log.end = {true, saves * 10, int(saves), 20, int(saves % 15), 0};
    return log;
}

[[noreturn]] void writeForEver(const std::string& path, unsigned start) {
    for (unsigned saves = start;; ++saves) FileUtils::writeStringToFile(logAfter(saves).toText(), path);
}

}  // namespace

TEST(BattleLogKillTest, AKilledWriteLeavesTheOldLogOrTheNewOneWhole) {
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/log-kill-" + std::to_string(::getpid());
    FileUtils::createDirectories(dir);
    const std::string path = dir + "/saved-battle.replay";
    std::remove(path.c_str());

    unsigned last = 0;
    kill_loop::run(path, [&] { writeForEver(path, last + 1); }, [&](int) {
        std::string text;
        ASSERT_TRUE(FileUtils::getInstance()->getStringFromFile(path, text));
        BattleLog log;
        std::string error;
        ASSERT_TRUE(log.parse(text, error)) << error;
        // Whole: its end line and every event it counts, nothing of another save.
        ASSERT_TRUE(log.end.present);
        const unsigned saves = unsigned(log.end.money);
        EXPECT_EQ(log.events.size(), saves);
        EXPECT_TRUE(log == logAfter(saves));
        ASSERT_GE(saves, last) << "an older log than the one seen before";
        last = saves;
    });
    std::system(("rm -rf '" + dir + "'").c_str());
    EXPECT_GT(last, 10u);
}

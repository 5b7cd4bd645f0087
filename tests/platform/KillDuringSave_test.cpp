#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace platform;

namespace {

// How many times the writer is killed: ISLE_KILLS, else 200 (the fuzzing pass asks for 1000).
int killCount() {
    const char* env = std::getenv("ISLE_KILLS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 200;
}

void sleepMicroseconds(long us) {
    timespec t{us / 1000000, (us % 1000000) * 1000};
    ::nanosleep(&t, nullptr);
}

// The writer: what the sound switches do on every tap, as fast as it can, until it is killed.
// Both switches and the counter change together in one flush, so a file that mixes two saves
// shows it.
[[noreturn]] void writeForEver(const std::string& path, int start) {
    UserDefault* settings = UserDefault::getInstance();
    settings->setFilePath(path);
    settings->setStringForKey("level_0complite", "compliteyes");
    settings->setIntegerForKey("score1", 12345);
    for (int i = start;; ++i) {
        settings->setBoolForKey("sound_enabled", i % 2 == 0);
        settings->setBoolForKey("music_enabled", i % 2 == 0);
        settings->setIntegerForKey("saves", i);
        settings->flush();
    }
}

}  // namespace

// The stored settings are written through a temporary file and a rename: a kill at any moment
// leaves the old file or the new one, never a mix of both and never nothing.
TEST(KillDuringSaveTest, TheSettingsFileIsAlwaysTheOldOrTheNewOne) {
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/kill-" + std::to_string(::getpid());
    FileUtils::createDirectories(dir);
    const std::string path = dir + "/settings.xml";
    std::remove(path.c_str());

    std::mt19937 random(20261226);
    int lastSaves = -1;
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForEver(path, lastSaves + 1);
        // The first writer must have finished one save before the file can be asked for.
        if (k == 0)
            for (int wait = 0; wait < 5000 && !FileUtils::fileExistsAtPath(path); ++wait) sleepMicroseconds(1000);
        sleepMicroseconds(std::uniform_int_distribution<long>(0, 15000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself at kill " << k;

        SCOPED_TRACE("kill " + std::to_string(k));
        ASSERT_TRUE(FileUtils::fileExistsAtPath(path));
        UserDefault* settings = UserDefault::getInstance();
        settings->setFilePath(path);   // reads it; an unreadable file would be moved aside
        ASSERT_TRUE(FileUtils::fileExistsAtPath(path)) << "the file could not be read";
        ASSERT_FALSE(FileUtils::fileExistsAtPath(path + ".corrupt"));
        const int saves = settings->getIntegerForKey("saves", -1);
        ASSERT_GE(saves, lastSaves) << "an older save than the one seen before";
        EXPECT_EQ(settings->getBoolForKey("sound_enabled", saves % 2 != 0), saves % 2 == 0);
        EXPECT_EQ(settings->getBoolForKey("music_enabled", saves % 2 != 0), saves % 2 == 0);
        EXPECT_EQ(settings->getIntegerForKey("score1", 0), 12345);
        EXPECT_EQ(settings->getStringForKey("level_0complite", ""), "compliteyes");
        lastSaves = saves;
    }
    UserDefault::getInstance()->setFilePath(std::string());
    std::system(("rm -rf '" + dir + "'").c_str());
    // The writers got through saves between the kills, so both old and new files were seen.
    EXPECT_GT(lastSaves, 10);
}

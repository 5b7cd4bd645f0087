#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "KillLoop.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace platform;

namespace {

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

    int lastSaves = -1;
    kill_loop::run(path, [&] { writeForEver(path, lastSaves + 1); }, [&](int) {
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
    });
    UserDefault::getInstance()->setFilePath(std::string());
    std::system(("rm -rf '" + dir + "'").c_str());
    // The writers got through saves between the kills, so both old and new files were seen.
    EXPECT_GT(lastSaves, 10);
}

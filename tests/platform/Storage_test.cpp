// Stored settings and file lookup.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace platform;

namespace {

std::string tempDir(const std::string& name) {
    std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/" + name + "-" + std::to_string(::getpid());
    std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return dir;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(UserDefaultTest, ValuesSurviveAFlushAndReloadAndMissingKeysGiveDefaults) {
    std::string dir = tempDir("settings");
    std::string path = dir + "/settings.xml";
    UserDefault* s = UserDefault::getInstance();
    s->setFilePath(path);
    EXPECT_EQ(s->getIntegerForKey("score", 7), 7);
    s->setBoolForKey("sound_enabled", false);
    s->setIntegerForKey("score", 42);
    s->setFloatForKey("volume", 0.25f);
    s->setStringForKey("name with spaces & <marks>", "Коралл \"1\"");
    ASSERT_TRUE(s->flush());
    EXPECT_FALSE(FileUtils::fileExistsAtPath(path + ".tmp")) << "the temporary file is renamed into place";

    s->setIntegerForKey("score", 1000);   // not flushed: lost on reload
    s->setFilePath(path);
    EXPECT_FALSE(s->getBoolForKey("sound_enabled", true));
    EXPECT_EQ(s->getIntegerForKey("score"), 42);
    EXPECT_FLOAT_EQ(s->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(s->getStringForKey("name with spaces & <marks>"), "Коралл \"1\"");
    EXPECT_TRUE(s->getBoolForKey("music_enabled", true));
}

TEST(UserDefaultTest, ACorruptFileIsMovedAsideAndTheGameStartsFromDefaults) {
    std::string dir = tempDir("corrupt");
    std::string path = dir + "/settings.xml";
    const std::string junk = "<settings><entry key=\"score\" value=\"9\"></sett";
    writeFile(path, junk);
    writeFile(path + ".corrupt", "older evidence");
    UserDefault* s = UserDefault::getInstance();
    s->setFilePath(path);
    EXPECT_EQ(s->getIntegerForKey("score", -1), -1);
    EXPECT_FALSE(FileUtils::fileExistsAtPath(path));
    EXPECT_EQ(readFile(path + ".corrupt"), "older evidence") << "earlier evidence is never overwritten";
    EXPECT_EQ(readFile(path + ".corrupt.2"), junk);
    s->setIntegerForKey("score", 3);
    ASSERT_TRUE(s->flush());
    s->setFilePath(path);
    EXPECT_EQ(s->getIntegerForKey("score"), 3);
}

TEST(UserDefaultTest, AReadOnlyFileIsReadAndNeverWrittenNorMovedAside) {
    std::string dir = tempDir("read-only");
    std::string path = dir + "/settings.xml";
    UserDefault* s = UserDefault::getInstance();
    s->setFilePath(path);
    s->setIntegerForKey("level_0", 3);
    ASSERT_TRUE(s->flush());
    const std::string stored = readFile(path);

    // The progress it holds shows; a change lasts the run and is not written.
    s->setReadOnlyFilePath(path);
    EXPECT_TRUE(s->isReadOnly());
    EXPECT_EQ(s->getIntegerForKey("level_0"), 3);
    s->setIntegerForKey("level_0", 1);
    EXPECT_EQ(s->getIntegerForKey("level_0"), 1);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(readFile(path), stored);
    EXPECT_FALSE(FileUtils::fileExistsAtPath(path + ".tmp"));

    // An unreadable one is left where it is (the folder takes nothing), and the run starts from
    // defaults.
    writeFile(path, "<settings><entry");
    s->setReadOnlyFilePath(path);
    EXPECT_EQ(s->getIntegerForKey("level_0", -1), -1);
    EXPECT_EQ(readFile(path), "<settings><entry");
    EXPECT_FALSE(FileUtils::fileExistsAtPath(path + ".corrupt"));
    s->setFilePath(path + ".other");
    EXPECT_FALSE(s->isReadOnly());
}

TEST(UserDefaultTest, AFailedWriteLeavesTheOldFileWhole) {
    std::string dir = tempDir("atomic");
    std::string path = dir + "/settings.xml";
    UserDefault* s = UserDefault::getInstance();
    s->setFilePath(path);
    s->setIntegerForKey("level_0", 1);
    ASSERT_TRUE(s->flush());
    const std::string before = readFile(path);
    // A directory in the way of the temporary file makes the write fail before the rename.
    ASSERT_EQ(std::system(("mkdir '" + path + ".tmp'").c_str()), 0);
    s->setIntegerForKey("level_1", 1);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(readFile(path), before);
}

// A named file is read whole up to its limit: exactly the limit passes, a byte more is too large,
// and the largest limit there is reads the file as it is.
TEST(FileUtilsTest, ANamedFileIsReadUpToItsLimit) {
    const std::string dir = tempDir("named");
    writeFile(dir + "/ten", "0123456789");
    struct Case {
        size_t limit;
        bool ok, tooLarge;
    };
    for (const Case& c : {Case{10, true, false}, Case{9, false, true}, Case{0, false, true},
                          Case{SIZE_MAX, true, false}, Case{SIZE_MAX - 1, true, false}}) {
        SCOPED_TRACE(c.limit);
        std::string text = "old";
        bool tooLarge = false;
        EXPECT_EQ(FileUtils::readNamedFile(dir + "/ten", text, c.limit, &tooLarge), c.ok);
        EXPECT_EQ(tooLarge, c.tooLarge);
        EXPECT_EQ(text, c.ok ? "0123456789" : "");
    }
    std::string text;
    EXPECT_FALSE(FileUtils::readNamedFile(dir + "/none", text, SIZE_MAX));
    EXPECT_FALSE(FileUtils::readNamedFile(dir, text, SIZE_MAX)) << "a folder";
}

TEST(FileUtilsTest, SearchPathsAreTriedBeforeTheRootAndMissingFilesFallBack) {
    std::string root = tempDir("resources");
    std::system(("mkdir -p '" + root + "/low/images' '" + root + "/images' '" + root + "/ini'").c_str());
    writeFile(root + "/images/a.png", "full");
    writeFile(root + "/low/images/a.png", "half");
    writeFile(root + "/ini/towers.xml", "data");
    FileUtils* f = FileUtils::getInstance();
    f->setResourceRoot(root);
    f->setSearchPaths({});
    EXPECT_EQ(f->getStringFromFile("images/a.png"), "full");
    f->setSearchPaths({"low"});
    EXPECT_EQ(f->getStringFromFile("images/a.png"), "half");
    EXPECT_EQ(f->getStringFromFile("ini/towers.xml"), "data") << "files missing in low come from the root";
    EXPECT_EQ(f->fullPathForFilename("images/none.png"), "");
    std::string text;
    EXPECT_FALSE(f->getStringFromFile("images/none.png", text));
    EXPECT_EQ(f->fullPathForFilename(root + "/ini/towers.xml"), root + "/ini/towers.xml");
    f->setSearchPaths({});
}

// A page may start before the later part of its files has come: later-files.txt at the root names
// that part. What is not there yet is on the way (not missing); a look-up made meanwhile does not
// hide the file once it has come; the call-backs waiting for it run once, in order, at arrival.
TEST(FileUtilsTest, FilesOnTheWayAreToldFromMissingOnesAndFoundOnceTheyCome) {
    std::string root = tempDir("on-the-way");
    std::system(("mkdir -p '" + root + "/low/plist' '" + root + "/ini'").c_str());
    writeFile(root + "/ini/towers.xml", "data");
    writeFile(root + "/" + FileUtils::kLaterFilesList, "low/plist/creep.png\nini/towers.xml\n\nimages/map1.jpg\n");
    FileUtils* f = FileUtils::getInstance();
    f->setSearchPaths({});
    f->setResourceRoot(root);
    f->setSearchPaths({"low"});
    ASSERT_TRUE(f->filesOnTheWay());
    EXPECT_TRUE(f->isFileOnTheWay("plist/creep.png")) << "through the search path";
    EXPECT_TRUE(f->isFileOnTheWay("images/map1.jpg")) << "at the root";
    EXPECT_FALSE(f->isFileOnTheWay("ini/towers.xml")) << "listed but already there";
    EXPECT_FALSE(f->isFileOnTheWay("plist/towers.png")) << "not listed: missing";
    EXPECT_EQ(f->fullPathForFilename("plist/creep.png"), "") << "never found before it has come";
    f->setArrivingShare(0.25f);
    EXPECT_FLOAT_EQ(f->arrivingShare(), 0.25f);

    std::vector<int> ran;
    f->whenFilesArrived([&] {
        ran.push_back(1);
        f->whenFilesArrived([&] { ran.push_back(3); });   // asked for while they run: at once
    });
    f->whenFilesArrived([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());

    std::system(("mkdir -p '" + root + "/images'").c_str());
    writeFile(root + "/low/plist/creep.png", "half");
    writeFile(root + "/images/map1.jpg", "ground");
    f->filesArrived();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
    EXPECT_FALSE(f->filesOnTheWay());
    EXPECT_FLOAT_EQ(f->arrivingShare(), 1.f);
    EXPECT_EQ(f->getStringFromFile("plist/creep.png"), "half") << "the earlier miss is forgotten";
    f->filesArrived();
    EXPECT_EQ(ran.size(), 3u) << "each call-back runs once";
    int now = 0;
    f->whenFilesArrived([&] { ++now; });
    EXPECT_EQ(now, 1) << "nothing on the way: at once";

    // A list whose files are all there (the page fetched both parts first) leaves nothing waiting.
    f->setResourceRoot(root);
    EXPECT_FALSE(f->filesOnTheWay());
    f->setSearchPaths({});
}

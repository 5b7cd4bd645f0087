#pragma once
// What the tests of the level map and the garage share: the real off-screen window at full size,
// every sprite sheet, the game's own level and location files, a stored-settings file of the
// test's own (fresh, or written as a used installation has it), and the map pushed over a bottom
// scene as the main menu pushes it. Frames are stepped without drawing.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "game/OutcryTimer.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/Scene.h"
#include "scenes/Garage2.h"
#include "scenes/LevelPackIsland.h"
#include "scenes/MainGS.h"
#include "scenes/MapLayerIslands.h"
#include "scenes/MenuItemStar.h"
#include "support/Campaign.h"
#include "support/ScoreCounter.h"
#include "support/Random.h"

namespace map_test {

using Entries = std::vector<std::pair<std::string, std::string>>;

class MapFixture : public menu_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        director()->setDrawEnabled(false);
        MainGS::loadSheets();
        // The crystal counter lives for the whole process: every test starts without crystals.
        setCrystals(0);
        Random::setSeed(3);
    }
    void TearDown() override {
        if (!m_realRoot.empty()) platform::FileUtils::getInstance()->setResourceRoot(m_realRoot);
        director()->reset();
        director()->setDrawEnabled(true);
        mlSinglton<OutcryTimer>::shared()->stop();
        MenuFixture::TearDown();
    }

    // The stored settings of a used installation, as the next run reads them.
    void useInstallation(const Entries& entries) {
        support_test::writeFile(m_dir + "/settings.xml", support_test::settingsFile(entries));
        restartSettings();
    }
    // Levels 0 .. passed - 1 won, with the given ratings.
    static Entries progress(int passed, const std::vector<int>& stars = {}) {
        Entries entries{{"level_passed", std::to_string(passed)}};
        for (size_t i = 0; i < stars.size(); ++i) {
            entries.push_back({"level_" + std::to_string(i) + "complite", "compliteyes"});
            entries.push_back({"level_" + std::to_string(i) + "score", std::to_string(stars[i])});
        }
        return entries;
    }
    // From here on the game's files are read from a copy of the resource root (links to the real
    // files) that holds only the level files of levels 0 .. count - 1: the levels after them
    // are "not built yet".
    void useLevelFilesUpTo(int count) {
        platform::FileUtils* files = platform::FileUtils::getInstance();
        if (m_realRoot.empty()) m_realRoot = files->getResourceRoot();
        std::string real = m_realRoot;
        if (!real.empty() && real.back() != '/') real += '/';
        const std::string root = m_dir + "/resources/";
        linkEntries(real, root, "ini");
        linkEntries(real + "ini/", root + "ini/", "maps");
        linkEntries(real + "ini/maps/", root + "ini/maps/", "", [count](const std::string& name) {
            for (int level = count; level < 100; ++level)
                if (name == "map" + std::to_string(level) + ".xml") return false;
            return true;
        });
        files->setResourceRoot(root);
    }
    static void setCrystals(int count) { ScoreCounter::shared()->setMoney(kScoreCrystals, count, true); }
    static int crystals() { return ScoreCounter::shared()->getMoney(kScoreCrystals); }

    // The map as play opens it, shown after one frame.
    MapLayerIslands* openMap() {
        director()->pushScene(MapLayerIslands::scene());
        frames(1);
        return runningLayer<MapLayerIslands>();
    }
    // The first child of the running scene as T, or null.
    template <class T>
    static T* runningLayer() {
        platform::Scene* running = director()->getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(running->getChildren().front());
    }
    static LevelPackIsland* island(MapLayer* map, int pack) {
        return static_cast<LevelPackIsland*>(map->getPacks().at(size_t(pack)));
    }
    static MenuItemStar* marker(MapLayer* map, int level) {
        return island(map, level / kLevelsPerIsland)->getMarkers().at(size_t(level % kLevelsPerIsland));
    }

    // A finger down at `from`, through every point of `path`, up at the last one.
    static void drag(const platform::Vec2& from, const std::vector<platform::Vec2>& path, int id = 1) {
        auto* events = director()->getEventDispatcher();
        events->dispatchTouch(platform::EventDispatcher::TouchPhase::Began, id, from);
        for (const platform::Vec2& p : path) events->dispatchTouch(platform::EventDispatcher::TouchPhase::Moved, id, p);
        events->dispatchTouch(platform::EventDispatcher::TouchPhase::Ended, id, path.empty() ? from : path.back());
    }
    // `seconds` of frames.
    static void wait(float seconds) { frames(int(seconds * 45.f) + 1); }

private:
    // Makes folder `to` with a link to every entry of folder `from` but `except` (made as a real
    // folder) and those `keep` refuses.
    static void linkEntries(const std::string& from, const std::string& to, const std::string& except,
                            const std::function<bool(const std::string&)>& keep = nullptr) {
        ::mkdir(to.c_str(), 0755);
        DIR* dir = ::opendir(from.c_str());
        ASSERT_NE(dir, nullptr) << from;
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == ".." || name == except || (keep && !keep(name))) continue;
            EXPECT_EQ(::symlink((from + name).c_str(), (to + name).c_str()), 0) << to + name;
        }
        ::closedir(dir);
    }

    std::string m_realRoot;
};

}  // namespace map_test

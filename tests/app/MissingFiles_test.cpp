// Every file of the content manifest that the game cannot do without is named by the start-up
// check when it is missing. The check runs over a copy of the resources with one file taken away at
// a time and must stop the start naming that file (in-process: the whole pass takes about a second).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "StartupCheck.h"
#include "platform/FileUtils.h"

namespace {

const std::string kResources = ISLE_SOURCE_RESOURCES;

// The files the manifest lists as needed: pictures, sheets (and their textures), fonts, data. Not
// the level files (a level without its file shows locked on the map) nor the language texts (a
// language without its file is left out, with a warning).
std::vector<std::string> neededFiles() {
    std::vector<std::string> files;
    std::ifstream in(std::string(ISLE_SOURCE_DIR) + "/assets/content-manifest.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
        if (f.size() < 2 || (f.size() > 2 && f[2].find("optional") != std::string::npos)) continue;
        const std::string& kind = f[0];
        const std::string& name = f[1];
        if (kind != "image" && kind != "sheet" && kind != "font" && kind != "data") continue;
        if (name.compare(0, 12, "ini/maps/map") == 0 || (name.compare(0, 5, "lang/") == 0 && name != "lang/lang.xml"))
            continue;
        // A ground picture belongs to its level file.
        if (name.compare(0, 15, "images/maps/map") == 0 &&
            !std::ifstream(kResources + "/ini/maps/map" + std::to_string(std::atoi(name.c_str() + 15) - 1) + ".xml"))
            continue;
        files.push_back(name);
        if (kind == "sheet") files.push_back(name.substr(0, name.size() - 6) + ".png");
    }
    return files;
}

}  // namespace

TEST(MissingFilesTest, EveryFileTheGameNeedsStopsTheStartNamingItWhenItIsMissing) {
    const std::vector<std::string> files = neededFiles();
    ASSERT_GT(files.size(), 50u);
    const std::string root = program_test::freshDir("missing-files") + "/res";
    program_test::mirror(kResources, root);
    platform::FileUtils* lookup = platform::FileUtils::getInstance();
    lookup->setResourceRoot(root);
    ASSERT_EQ(StartupCheck::run(), std::vector<std::string>()) << "the copy itself is sound";

    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const std::string path = root + "/" + name;
        ASSERT_EQ(std::rename(path.c_str(), (path + ".away").c_str()), 0);
        lookup->setResourceRoot(root);   // (forgets what it had looked up)
        const std::vector<std::string> problems = StartupCheck::run();
        std::rename((path + ".away").c_str(), path.c_str());
        const std::string file = name.substr(name.rfind('/') + 1);
        bool named = false;
        for (const std::string& p : problems) named = named || p.find(file) != std::string::npos;
        EXPECT_TRUE(named) << (problems.empty() ? std::string("no problem found") : problems.front());
    }
    lookup->setResourceRoot(kResources);
    program_test::removeTree(root.substr(0, root.size() - 4));
}

/*
 * Drives the game's readers with arbitrary bytes, one function per reader, found by name in a
 * fixed table. setUp has to run first: it makes the scratch folder and loads the shipped creep
 * catalogue for the level check. Readers of text get the bytes directly; readers of a file get
 * them through writeScratch, and those that go by the resource root run with it moved to the
 * scratch folder. Except for the battle log, what a reader makes of the bytes is not judged: it
 * only has to return.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "StartupCheck.h"
#include "game/DataCheck.h"
#include "game/GameBoard.h"
#include "game/LevelCheck.h"
#include "game/WaveGenerator.h"
#include "game/mlCreepFactory.h"
#include "game/mlTowersInfo.h"
#include "platform/AutoreleasePool.h"
#include "platform/BitmapFont.h"
#include "platform/FileUtils.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/SpriteSheet.h"
#include "platform/UserDefault.h"
#include "support/resources.h"
#include "support/DesignScale.h"
#include "support/BattleLog.h"
#include "support/Language.h"

using platform::FileUtils;

namespace {

// Empty until setUp fills it, which is also how setUp knows that it has run. The value ends in a
// slash, so a name can be appended as it is.
std::string& scratchDir() {
    static std::string dir;
    return dir;
}

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Runs `read` with the scratch folder as the resource root, then puts the shipped one back.
template <class F>
void withScratchRoot(F read) {
    FileUtils* files = FileUtils::getInstance();
    // The root belongs to the whole process, so it is copied here and put back for whatever target
    // runs next.
    const std::string shipped = files->getResourceRoot();
    files->setResourceRoot(scratchDir());
    read();
    files->setResourceRoot(shipped);
}

}  // namespace

const std::vector<FuzzTargets::Entry>& FuzzTargets::all() {
    static const std::vector<Entry> targets = {
        {"level", level},         {"creeps", creeps},     {"towers", towers},     {"towerfile", towerFile},
        {"locations", locations}, {"sheet", sheet},       {"font", font},         {"language", language},
        {"settings", settings},   {"input", input},       {"battlelog", battleLog},
    };
    return targets;
}

FuzzTargets::Target FuzzTargets::find(const std::string& name) {
    for (const Entry& e : all())
        if (name == e.name) return e.run;
    return nullptr;
}

void FuzzTargets::setUp() {
    if (!scratchDir().empty()) return;
    char pattern[] = "/tmp/isle-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern must be a writable array. The result
    // points into that array, hence the copy into a string below.
    const char* dir = ::mkdtemp(pattern);
    scratchDir() = dir ? std::string(dir) + "/" : std::string("/tmp/");
    DesignScale = 1.0f;
    FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
    // The readers log every problem they meet; a fuzzer would print millions of lines.
    platform::Log::setSink([](const std::string&) {});
    // The catalogues the level check compares with: the shipped ones.
    mlSinglton<mlCreepFactory>::shared()->load(kPathCreepCatalogue);
    mlSinglton<mlTowersInfo>::shared();
    GameBoard::registerUnitClasses();
}

std::string FuzzTargets::writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchDir() + name;
    const size_t slash = path.rfind('/');
    FileUtils::createDirectories(path.substr(0, slash));
    // trunc drops the previous input, and the unnamed stream closes at the end of the statement,
    // so a reader that opens the path next sees the whole file.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    return path;
}

void FuzzTargets::level(const uint8_t* data, size_t size) {
    GameBoard::LevelFile file;
    GameBoard::readLevelText(text(data, size), file);
    const DataCheck::Problems problems = LevelCheck::check("fuzz.xml", file);
    if (!problems.empty()) return;
    // What passed the check, the battle's readers must take without stopping.
    std::map<int, TripleRoute> routes;
    std::vector<Point> places;
    GameBoard::loadRoutes(routes, file.routes);
    GameBoard::loadTowerPlaces(places, file.towerplaces);
    WaveGenerator waves;
    waves.load(file.waves);
}

void FuzzTargets::creeps(const uint8_t* data, size_t size) {
    writeScratch(kPathCreepCatalogue, data, size);
    withScratchRoot([] {
        DataCheck::checkCreepCatalogue(kPathCreepCatalogue);
        // A catalogue of its own, so the shared one from setUp keeps the shipped creeps. It loads
        // whatever the check found, so the loader meets broken files too.
        mlCreepFactory catalogue;
        catalogue.load(kPathCreepCatalogue);
    });
}

void FuzzTargets::towers(const uint8_t* data, size_t size) {
    writeScratch(kPathTowerCatalogue, data, size);
    withScratchRoot([] {
        DataCheck::checkTowerCatalogue(kPathTowerCatalogue);
        mlTowersInfo catalogue;
        catalogue.load(kPathTowerCatalogue);
        // The levels are asked for without looking at how many the entry has, so getSellCost must
        // also return for a level the file leaves out.
        for (const mlTowersInfo::towerInfo& kind : catalogue.getTowers())
            for (unsigned level = 1; level <= 6; ++level) catalogue.getSellCost(kind.name, level);
    });
}

void FuzzTargets::towerFile(const uint8_t* data, size_t size) {
    writeScratch("ini/towers/fuzz.xml", data, size);
    withScratchRoot([] { DataCheck::checkTowerFile("ini/towers/fuzz.xml"); });
}

void FuzzTargets::locations(const uint8_t* data, size_t size) {
    writeScratch("ini/maps/locations/location1.xml", data, size);
    withScratchRoot([] {
        std::vector<std::string> problems;
        StartupCheck::checkLocations(1, problems);
    });
}

void FuzzTargets::sheet(const uint8_t* data, size_t size) {
    platform::SpriteSheet::Layout layout;
    std::string error;
    platform::SpriteSheet::parse(text(data, size), "/fuzz/sheet.plist", layout, error);
}

void FuzzTargets::font(const uint8_t* data, size_t size) {
    std::string error;
    platform::BitmapFont::createFromText(text(data, size), "fonts/", error);
    // No frame loop runs here to empty the pool, so objects released into it would pile up from
    // one input to the next.
    platform::AutoreleasePool::getInstance()->clear();
}

void FuzzTargets::language(const uint8_t* data, size_t size) {
    writeScratch("lang/fuzz.plist", data, size);
    withScratchRoot([] { Language::loadPack("lang/fuzz.plist"); });
}

void FuzzTargets::settings(const uint8_t* data, size_t size) {
    const std::string path = writeScratch("settings.xml", data, size);
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    settings->setFilePath(path);
    settings->getIntegerForKey("level_passed", 0);
    settings->getBoolForKey("sound_enabled", true);
    // A file that could not be read was moved aside: clear the scratch folder for the next input.
    for (int n = 1; n < 4; ++n) std::remove((path + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n))).c_str());
    // The settings object is shared and outlives this call, so it must not stay pointed at the
    // scratch file.
    settings->setFilePath(std::string());
}

void FuzzTargets::input(const uint8_t* data, size_t size) {
    platform::InputScript script;
    std::string error;
    script.parse(text(data, size), "fuzz.txt", error);
}

void FuzzTargets::battleLog(const uint8_t* data, size_t size) {
    BattleLog log;
    std::string error;
    if (!log.parse(text(data, size), error)) return;
    // What was read writes back to a log that reads the same.
    BattleLog again;
    // Wrong values do not crash by themselves; abort turns a log that cannot be reread, or reads
    // differently, into a failure the fuzzer sees.
    if (!again.parse(log.toText(), error) || !(again == log)) std::abort();
}

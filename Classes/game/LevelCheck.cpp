/*
 * Walks a parsed level and gathers its problems as text instead of stopping at the first. Routes
 * come before waves, because they settle whether the level has a normal or a fly route, and waves
 * and creep kinds are then held against those two answers. Creep kinds are looked up in the shared
 * catalogue and factory, tower kinds in the shared tower table. Only a read error or a missing
 * level element ends the check early.
 */
#include "game/LevelCheck.h"

#include <map>
#include <set>

#include "game/mlCreepFactory.h"
#include "game/mlFactory.h"
#include "game/mlTowersInfo.h"
#include "support/resources.h"

namespace {

const std::vector<std::string> kRouteTypes = {"normal", "fly", "mix"};
const std::vector<std::string> kLanes = {"random", "main", "left", "right"};

// A missing lane is a null node without children, so it adds no problem here.
void checkPoints(const std::string& name, const pugi::xml_node& list, DataCheck::Problems& problems) {
    for (pugi::xml_node p : list.children()) {
        if (p.type() != pugi::node_element) continue;
        DataCheck::checkNumber(name, p, "x", -LevelCheck::kMaxCoordinate, LevelCheck::kMaxCoordinate, false, false,
                               problems);
        DataCheck::checkNumber(name, p, "y", -LevelCheck::kMaxCoordinate, LevelCheck::kMaxCoordinate, false, false,
                               problems);
    }
}

// Comments and text do not count as points, so a lane that holds nothing else is empty.
bool hasPoints(const pugi::xml_node& lane) {
    for (pugi::xml_node p : lane.children())
        if (p.type() == pugi::node_element) return true;
    return false;
}

}  // namespace

DataCheck::Problems LevelCheck::check(const std::string& name, const GameBoard::LevelFile& file) {
    DataCheck::Problems problems;
    if (!file.error.empty()) {
        problems.push_back(name + ": " + file.error);
        return problems;
    }
    const pugi::xml_node level = file.level;
    if (!level) {
        problems.push_back(name + ": holds no level element");
        return problems;
    }
    DataCheck::checkNumbers(name, level, problems);
    for (const char* attribute : {"startscore", "healths", "star1", "star2", "star3"})
        DataCheck::checkNumber(name, level, attribute, 0, DataCheck::kMaxNumber, true, false, problems);

    // Routes: the kinds there are, and their points.
    std::set<int> indexes;
    // Set only by routes with points in the main lane. If the sole fly route has none, the fly
    // waves below are reported too.
    bool normalRoute = false, flyRoute = false;
    for (pugi::xml_node route : file.routes.children()) {
        if (route.type() != pugi::node_element) continue;
        if (!DataCheck::checkNumber(name, route, "name", -1e9, 1e9, true, false, problems)) continue;
        // The name is taken even if the route fails below. With two routes named 3 only the first
        // is examined, so a fly type on the second does not set flyRoute.
        if (!indexes.insert(route.attribute("name").as_int(0)).second) continue;   // ignored by the reader
        for (const char* lane : {"main", "left", "right"}) checkPoints(name, route.child(lane), problems);
        if (!hasPoints(route.child("main"))) {
            DataCheck::add(problems, name, route, nullptr, "the route has no points in its main lane");
            continue;
        }
        // Everything but fly counts as normal here, an empty type included.
        if (std::string(route.attribute("type").as_string()) == "fly") flyRoute = true;
        else normalRoute = true;
    }
    checkPoints(name, file.towerplaces, problems);

    // Waves: what they release, where it walks.
    mlCreepFactory* catalogue = mlSinglton<mlCreepFactory>::shared();
    // Kinds can only be judged against a filled catalogue, so an empty one is loaded now and a
    // filled one is kept.
    if (catalogue->getParams().empty()) catalogue->load(kPathCreepCatalogue);
    GameBoard::registerUnitClasses();
    const mlFactory* factory = mlSinglton<mlFactory>::shared();
    DataCheck::checkNumber(name, file.waves, "defaultdelayonewave", 0, 3600, false, false, problems);
    // A kind must be known to both the catalogue and the factory. Each failed test returns, so one
    // call adds at most one problem, and unitlayer is read only for a kind the catalogue holds.
    auto checkKind = [&](const pugi::xml_node& node, const char* attribute, const std::string& kind) {
        if (kind.empty()) {
            DataCheck::add(problems, name, node, attribute, "no creep kind");
            return;
        }
        if (catalogue->getParams().count(kind) == 0 || !factory->isRegistered(kind)) {
            DataCheck::add(problems, name, node, attribute, "'" + DataCheck::printable(kind) + "' is not a creep kind");
            return;
        }
        const bool fly = catalogue->getParam(kind, "unitlayer") == "fly";
        // A kind on the fly layer asks for flyRoute, a kind on another layer for normalRoute. A
        // flying kind in a level with only normal routes is therefore reported.
        if (fly ? !flyRoute : !normalRoute)
            DataCheck::add(problems, name, node, attribute,
                           "'" + kind + "' needs a " + (fly ? "fly" : "normal") + " route and the level has none");
    };
    for (pugi::xml_node wave : file.waves.children("wave")) {
        // The route test runs only when checkChoice() returns true. A mix wave gets no test of its
        // own here; its creep kinds are still tested through checkKind().
        if (DataCheck::checkChoice(name, wave, "routetype", kRouteTypes, problems)) {
            const std::string type = wave.attribute("routetype").as_string();
            if (type == "fly" && !flyRoute)
                DataCheck::add(problems, name, wave, "routetype", "a fly wave and the level has no fly route");
            if ((type.empty() || type == "normal") && !normalRoute)
                DataCheck::add(problems, name, wave, "routetype", "a normal wave and the level has no normal route");
        }
        DataCheck::checkChoice(name, wave, "defaultroutesubtype", kLanes, problems);
        DataCheck::checkNumber(name, wave, "defaultdelay", 0, 3600, false, false, problems);
        DataCheck::checkNumber(name, wave, "defaultscore", 0, DataCheck::kMaxNumber, false, false, problems);
        DataCheck::checkNumber(name, wave, "defaulthealthrate", 0, 1000, false, false, problems);
        DataCheck::checkNumber(name, wave, "defaultrouteindex", -1, 1e9, true, false, problems);
        // A rejected count skips the rest of the wave, since the count decides how the wave is
        // read.
        if (!DataCheck::checkNumber(name, wave, "count", 0, kMaxWaveCreeps, true, false, problems)) continue;
        const std::string defaultName = wave.attribute("defaultname").as_string();
        // With a count of 5 the wave is judged by its defaults and its child entries are not
        // looked at. A missing count reads as 0 and leads to the entries below.
        if (wave.attribute("count").as_int(0) > 0) {
            // Copies of the default entry: every default must be there.
            checkKind(wave, "defaultname", defaultName);
            // A missing attribute reads as 0, so one test covers both absent and zero.
            for (const char* attribute : {"defaulthealthrate", "defaultscore", "defaultdelay"})
                if (wave.attribute(attribute).as_float(0) == 0)
                    DataCheck::add(problems, name, wave, attribute, "a wave with a count needs it (not 0)");
            continue;
        }
        int entries = 0;
        for (pugi::xml_node entry : wave.children()) {
            if (entry.type() != pugi::node_element) continue;
            // Entry 100001 adds a single problem and ends the walk, so a huge wave does not flood
            // the list.
            if (++entries > kMaxWaveCreeps) {
                DataCheck::add(problems, name, wave, nullptr, "more creeps than a wave may release");
                break;
            }
            const std::string kind = entry.attribute("name").as_string();
            // An entry without a name takes the wave's defaultname, and the label then points to
            // both places where the kind could be given.
            checkKind(entry, kind.empty() ? "name (and the wave's defaultname)" : "name",
                      kind.empty() ? defaultName : kind);
            DataCheck::checkChoice(name, entry, "routesubtype", kLanes, problems);
            DataCheck::checkNumber(name, entry, "delay", 0, 3600, false, false, problems);
            DataCheck::checkNumber(name, entry, "score", 0, DataCheck::kMaxNumber, true, false, problems);
            DataCheck::checkNumber(name, entry, "healthrate", 0, 1000, false, false, problems);
            DataCheck::checkNumber(name, entry, "routeindex", -1, 1e9, true, false, problems);
        }
        if (entries == 0) DataCheck::add(problems, name, wave, nullptr, "the wave releases no creep");
    }

    // Tower kinds the build menu is told to leave out.
    std::vector<std::string> excluded;
    const std::string excludeText = level.attribute("exclude").as_string();
    if (!excludeText.empty()) split(excluded, excludeText);
    const mlTowersInfo* towers = mlSinglton<mlTowersInfo>::shared();
    // Empty pieces of the list are passed over; a tower kind counts as known when the table gives
    // it a directory.
    for (const std::string& kind : excluded)
        if (!kind.empty() && towers->getDirectoryIni(kind).empty())
            DataCheck::add(problems, name, level, "exclude", "'" + DataCheck::printable(kind) + "' is not a tower kind");
    return problems;
}

DataCheck::Problems LevelCheck::checkLevel(int index) {
    const std::string name = kPathLevelPrefix + intToStr(index) + ".xml";
    GameBoard::LevelFile file;
    // The reader's own log lines say the same as the problems.
    GameBoard::readLevelFile(name, file);
    // An error left in file.error by the read becomes the only problem in the result.
    return check(name, file);
}

// The board's reading of a level file: the file itself, its figures and sections, its routes and
// tower places. Kept apart from GameBoard.cpp, which builds the battle from what is read here.

#include "game/GameBoard.h"

#include "game/DataCheck.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "support/DesignScale.h"

// Returns true only if a level element was found. On failure file.error holds what went wrong, and
// the figures and sections are still reset.
bool GameBoard::readLevelFile(const std::string& name, LevelFile& file) {
    std::string fullPath = platform::FileUtils::getInstance()->fullPathForFilename(name);
    logfile::info("%s", fullPath.empty() ? name.c_str() : fullPath.c_str());

    std::string text, error;
    if (fullPath.empty()) error = "is missing";
    else DataCheck::readFile(fullPath, text, error);
    // Runs even when reading failed, with whatever text there is, so that a reused LevelFile keeps
    // nothing of an earlier level. It also clears file.error, which is why the reading error waits
    // in a local and is stored afterwards, in place of the parser's complaint.
    readLevelText(text, file);
    if (!error.empty()) file.error = error;
    return bool(file.level);
}

bool GameBoard::readLevelText(const std::string& text, LevelFile& file) {
    file.level = pugi::xml_node();
    file.error.clear();
    if (!DataCheck::isValidUtf8(text)) file.error = "is not UTF-8 text";
    else if (DataCheck::parse(text, file.doc, file.error)) file.level = file.doc.first_child();
    if (!file.level) logfile::info("cannot parce file");

    // With no level element these reads are still valid: pugixml gives an empty attribute for a
    // null node, and as_int then returns the default 0.
    file.startscore = file.level.attribute("startscore").as_int(0);
    file.healths = file.level.attribute("healths").as_int(0);
    file.star1 = file.level.attribute("star1").as_int(0);
    file.star2 = file.level.attribute("star2").as_int(0);
    file.star3 = file.level.attribute("star3").as_int(0);

    // These nodes are handles into file.doc, so they can be used only as long as the LevelFile
    // keeps that document. A missing section is logged but does not make the reading fail.
    file.routes = file.level.child("routes");
    file.towerplaces = file.level.child("towerplaces");
    file.waves = file.level.child("waves");
    file.tutorial = file.level.child("tutorial");
    if (!file.routes) logfile::info("routesXml Node not found");
    if (!file.towerplaces) logfile::info("placesXml Node not found");
    if (!file.waves) logfile::info("wavesXml Node not found");
    return bool(file.level);
}

void GameBoard::loadRoutes(std::map<int, TripleRoute>& routes, const pugi::xml_node& node) {
    routes.clear();
    for (pugi::xml_node route : node.children()) {
        if (route.type() != pugi::node_element) continue;
        int index = route.attribute("name").as_int(0);
        std::string type = route.attribute("type").as_string();
        // emplace leaves an existing entry alone, so of two routes with name 2 the first stays and
        // the second is skipped. A route without a name gets index 0 and can collide the same way.
        auto inserted = routes.emplace(index, TripleRoute());
        if (!inserted.second) {
            platform::Log::print("duplicate routes by index. index[%d]", index);
            continue;
        }
        TripleRoute& r = inserted.first->second;
        loadRoute(r.main, route.child("main"));
        loadRoute(r.left, route.child("left"));
        loadRoute(r.right, route.child("right"));
        // Any type other than "fly", a missing one included, makes a normal route.
        r.type = type == "fly" ? RouteType::fly : RouteType::normal;
    }
}

void GameBoard::loadRoute(Route& points, const pugi::xml_node& node) {
    points.clear();
    for (pugi::xml_node p : node.children()) {
        // Comments and text between the points are nodes too; without this test they would be
        // added as points at (0, 0).
        if (p.type() != pugi::node_element) continue;
        points.emplace_back(p.attribute("x").as_float(0) * DesignScale, p.attribute("y").as_float(0) * DesignScale);
    }
}

void GameBoard::loadTowerPlaces(std::vector<Point>& places, const pugi::xml_node& node) {
    loadRoute(places, node);
}

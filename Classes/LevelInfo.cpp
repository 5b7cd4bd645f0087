/*
 * Reads one level file without starting a battle and prints its contents as a JSON object on
 * standard output. The file goes through the board's own loaders and the level check while the log
 * is diverted into a list, so the loaders' messages become part of the object. Routes and tower
 * places are loaded whenever the file could be read, waves only when the check found nothing.
 * Problems also go to standard error and decide the exit status.
 */
#include "LevelInfo.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <vector>

#include "game/GameBoard.h"
#include "game/LevelCheck.h"
#include "game/WaveGenerator.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "support/DesignScale.h"

namespace {

bool isLevelNumber(const std::string& text) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A type other than fly and mix reads as "normal".
const char* routeTypeName(RouteType type) {
    return type == RouteType::fly ? "fly" : type == RouteType::mix ? "mix" : "normal";
}

}  // namespace

int LevelInfo::print(const std::string& which, const platform::Options& options) {
    DesignScale = 1.0f;
    platform::Application::getInstance()->setupServices(options);

    std::string name;
    // Up to six digits are a level number: "7" becomes the level prefix followed by "7.xml". A
    // file whose name is only digits is therefore reached with a path such as "./7".
    if (isLevelNumber(which)) {
        name = kPathLevelPrefix + which + ".xml";
    } else if (platform::FileUtils::isAbsolutePath(which)) {
        name = which;
    } else {
        // A relative path is meant from the folder the command was given in, so it is made
        // absolute here: "my.xml" in /home/me becomes "/home/me/my.xml". If getcwd fails, the name
        // is used as given.
        char cwd[4096];
        name = getcwd(cwd, sizeof(cwd)) ? std::string(cwd) + "/" + which : which;
    }
    std::string fullPath = platform::FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty()) {
        std::fprintf(stderr, "isledefence: level file not found: %s\n", name.c_str());
        return 3;
    }

    // The loader's messages, diagnostic ones included, are collected for the report.
    std::vector<std::string> log;
    // The sink refers to the local `log`, so it must be taken off before this function returns.
    // Both ways out after this point lie behind the lines that remove it and put the old verbosity
    // back.
    bool verbose = platform::Log::isVerbose();
    platform::Log::setVerbose(true);
    platform::Log::setSink([&log](const std::string& line) { log.push_back(line); });
    GameBoard::LevelFile file;
    bool read = GameBoard::readLevelFile(name, file);
    std::map<int, TripleRoute> routes;
    std::vector<Point> places;
    WaveGenerator waves;
    const DataCheck::Problems problems = LevelCheck::check(fullPath, file);
    if (read) {
        GameBoard::loadRoutes(routes, file.routes);
        GameBoard::loadTowerPlaces(places, file.towerplaces);
        // The wave reader stops the program on what the check reports: waves only when it passed.
        if (problems.empty()) waves.load(file.waves);
    }
    platform::Log::setSink(nullptr);
    platform::Log::setVerbose(verbose);
    if (!read) {
        std::fprintf(stderr, "isledefence: cannot parse level file: %s\n",
                     (problems.empty() ? fullPath : problems.front()).c_str());
        return 3;
    }

    nlohmann::ordered_json out;
    out["file"] = fullPath;
    out["startscore"] = file.startscore;
    out["healths"] = file.healths;
    out["stars"] = {file.star1, file.star2, file.star3};

    nlohmann::ordered_json routeList = nlohmann::ordered_json::array();
    for (const auto& entry : routes) {
        nlohmann::ordered_json r;
        r["index"] = entry.first;
        r["type"] = routeTypeName(entry.second.type);
        r["main"] = entry.second.main.size();
        r["left"] = entry.second.left.size();
        r["right"] = entry.second.right.size();
        routeList.push_back(r);
    }
    out["routes"] = routeList;

    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const Point& p : places) points.push_back({p.x, p.y});
    out["towerplaces"] = {{"count", places.size()}, {"points", points}};

    nlohmann::ordered_json waveList = nlohmann::ordered_json::array();
    // With problems found, the waves were not loaded and this list is empty with a count of 0.
    for (const WaveInfo& wave : waves.getWaves()) {
        nlohmann::ordered_json w;
        w["routetype"] = routeTypeName(wave.type);
        w["creeps"] = nlohmann::ordered_json::array();
        for (const std::string& creep : wave.creeps) w["creeps"].push_back(creep);
        waveList.push_back(w);
    }
    out["waves"] = {{"count", waves.getWaves().size()}, {"list", waveList}};

    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (pugi::xml_node step : file.tutorial.children("event")) events.push_back(step.attribute("event").as_string());
    out["tutorial"] = events;

    size_t decorations = 0;
    // Only elements count; comments and text between them are nodes too and are passed over.
    for (pugi::xml_node d : file.level.child("decorations").children())
        if (d.type() == pugi::node_element) ++decorations;
    out["decorations"] = decorations;

    std::vector<std::string> exclude;
    std::string excludeText = file.level.attribute("exclude").as_string();
    if (!excludeText.empty()) split(exclude, excludeText);
    out["exclude"] = exclude;
    out["log"] = log;
    out["problems"] = problems;

    // Texts of the file go out as they are; bytes that are not UTF-8 become U+FFFD.
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    for (const std::string& problem : problems) std::fprintf(stderr, "isledefence: %s\n", problem.c_str());
    // A file that was read but has problems still gets its JSON printed, and the status is 3 all
    // the same.
    return problems.empty() ? 0 : 3;
}


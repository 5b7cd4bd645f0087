#include "StartupCheck.h"

#include <cmath>
#include <pugixml.hpp>

#include "game/DataCheck.h"
#include "game/LevelCheck.h"
#include "platform/FileUtils.h"
#include "platform/SpriteSheet.h"
#include "scenes/MainGS.h"
#include "support/Campaign.h"
#include "support/resources.h"

using platform::FileUtils;

namespace {

// The pictures the results window draws.
const char* const kResultsPictures[] = {"images/statwin/bg.png", "images/statwin/frame0.png",
                                        "images/statwin/frame0_top.png", "images/statwin/frame1.png"};

// There, or on its way to a page that started before all its files came (the check runs again
// once they are in).
bool shipped(const std::string& name) {
    const FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(name) || files->isFileOnTheWay(name);
}

std::string islandFrame(int n) { return "island" + intToStr(n) + ".png"; }
std::string maskFrame(int n, int i) { return "island" + intToStr(n) + "_mask" + intToStr(i) + ".png"; }

}  // namespace

void StartupCheck::checkSheet(const std::string& sheet, const std::vector<std::string>& frames,
                              std::vector<std::string>& problems) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(sheet);
    std::string text, error;
    if (full.empty()) {
        problems.push_back(sheet + ": is missing");
        return;
    }
    if (!DataCheck::readFile(full, text, error)) {
        problems.push_back(sheet + ": " + error);
        return;
    }
    platform::SpriteSheet::Layout layout;
    if (!platform::SpriteSheet::parse(text, full, layout, error)) {
        problems.push_back(sheet + ": " + error);
        return;
    }
    const std::string folder = sheet.substr(0, sheet.rfind('/') + 1);
    if (platform::SpriteSheet::textureFullPath(sheet, full, layout.textureName).empty() &&
        !files->isFileOnTheWay(folder + layout.textureName))
        problems.push_back(sheet + ": its texture " + layout.textureName + " is missing");
    for (const std::string& frame : frames) {
        bool found = false;
        for (const auto& f : layout.frames) found = found || f.name == frame;
        if (!found) problems.push_back(sheet + ": has no frame " + frame);
    }
}

void StartupCheck::checkLocations(int n, std::vector<std::string>& problems) {
    const std::string path = kPathMap2_xmlLocations_prefix + intToStr(n) + ".xml";
    pugi::xml_document doc;
    if (!DataCheck::open(path, doc, problems)) return;
    DataCheck::checkNumbers(path, doc.document_element(), problems);
    int count = 0;
    for (pugi::xml_node location : doc.child("locations").children("location")) {
        ++count;
        const Point p = strToPoint(location.attribute("point").as_string());
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 10000.f || std::fabs(p.y) > 10000.f)
            DataCheck::add(problems, path, location, "point", "not a place on the island");
    }
    if (count != kLevelsPerIsland)
        problems.push_back(path + ": names " + intToStr(count) + " level places, not " +
                           intToStr(kLevelsPerIsland));
}

std::vector<std::string> StartupCheck::run() {
    std::vector<std::string> problems;
    FileUtils* files = FileUtils::getInstance();
    const std::string root = files->getResourceRoot();
    if (!FileUtils::isDirectory(root)) {
        problems.push_back("the resources folder " + root + " does not exist");
        return problems;
    }
    if (!files->isFileExist(kPathCreepCatalogue)) {
        problems.push_back("the resources folder " + root + " holds no game files (no " + kPathCreepCatalogue + ")");
        return problems;
    }

    checkSheet("plist/interface.plist", {}, problems);
    for (const std::string& sheet : MainGS::resourceSheets()) {
        std::vector<std::string> frames;
        for (int n = 1; n <= kIslandCount; ++n) {
            if (sheet == "plist/islands/island_" + intToStr(n) + ".plist") frames.push_back(islandFrame(n));
            if (sheet == "plist/islands/island" + intToStr(n) + ".plist")
                for (int i = 1; i <= kLevelsPerIsland; ++i) frames.push_back(maskFrame(n, i));
        }
        checkSheet(sheet, frames, problems);
    }
    for (const std::string& p : DataCheck::checkCreepCatalogue(kPathCreepCatalogue)) problems.push_back(p);
    for (const std::string& p : DataCheck::checkTowerCatalogue(kPathTowerCatalogue)) problems.push_back(p);
    for (int n = 1; n <= kIslandCount; ++n) checkLocations(n, problems);
    for (const char* picture : kResultsPictures)
        if (!shipped(picture)) problems.push_back(std::string(picture) + ": is missing");
    for (const std::string& font : {kFontButtons, kFontNumbers, kFontArialBig, kFontArial, kFontArialSmall})
        if (!files->isFileExist(font)) problems.push_back(font + ": is missing");
    // A level without its file is said so on the map; a level file that is there must be sound.
    for (int level = 0; level < kLevelCount; ++level)
        if (files->isFileExist(kPathLevelPrefix + intToStr(level) + ".xml"))
            for (const std::string& p : LevelCheck::checkLevel(level)) problems.push_back(p);
    return problems;
}

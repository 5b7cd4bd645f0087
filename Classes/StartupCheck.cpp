#include "StartupCheck.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "game/DataCheck.h"
#include "game/LevelCheck.h"
#include "platform/FileUtils.h"
#include "platform/SpriteSheet.h"
#include "scenes/MainGS.h"
#include "support/Campaign.h"
#include "support/Language.h"
#include "support/resources.h"

using platform::FileUtils;

namespace {

// What the game needs, from the content manifest: kind (image, sheet, frame, font, data), name
// (a file, or "SHEET::FRAME"), whether the game copes without it, and the text key a picture is
// reached through (a language may name another frame for it).
struct ManifestEntry {
    const char* kind;
    const char* name;
    bool optional;
    const char* textKey;
};
const ManifestEntry kManifest[] = {
#include "content_manifest.inc"
};

const char* const kFrameSeparator = "::";

// The frames every sheet must hold (those the game cannot do without).
std::map<std::string, std::vector<std::string>> requiredFrames() {
    std::map<std::string, std::vector<std::string>> frames;
    for (const ManifestEntry& e : kManifest) {
        if (std::strcmp(e.kind, "frame") != 0 || e.optional) continue;
        const std::string name = e.name;
        const size_t at = name.find(kFrameSeparator);
        if (at != std::string::npos) frames[name.substr(0, at)].push_back(name.substr(at + 2));
    }
    return frames;
}

// Whether a picture file ends where a picture of its kind ends. A file cut short (a copy that
// stopped, a full disk) is found here instead of failing to decode when its screen is built.
bool pictureIsWhole(const std::string& fullPath, std::string& why) {
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) {
        why = "cannot be read";
        return false;
    }
    unsigned char head[8] = {}, tail[32] = {};
    const size_t headSize = std::fread(head, 1, sizeof head, f);
    long tailSize = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        tailSize = size < long(sizeof tail) ? size : long(sizeof tail);
        if (std::fseek(f, size - tailSize, SEEK_SET) != 0 || std::fread(tail, 1, size_t(tailSize), f) != size_t(tailSize))
            tailSize = 0;
    }
    std::fclose(f);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    if (headSize == 8 && std::memcmp(head, kPng, 8) == 0) {
        if (tailSize >= 12 && std::memcmp(tail + tailSize - 12, kPngEnd, 12) == 0) return true;
        why = "is cut short (the picture does not end)";
        return false;
    }
    if (headSize >= 2 && head[0] == 0xff && head[1] == 0xd8) {
        // The end-of-picture marker, perhaps followed by a few bytes of padding.
        for (long i = tailSize - 2; i >= 0; --i)
            if (tail[i] == 0xff && tail[i + 1] == 0xd9) return true;
        why = "is cut short (the picture does not end)";
        return false;
    }
    why = "is not a PNG or JPEG picture";
    return false;
}

// A picture the game draws as it is: there, and whole.
void checkPicture(const std::string& name, std::vector<std::string>& problems) {
    const FileUtils* files = FileUtils::getInstance();
    if (files->isFileOnTheWay(name)) return;
    const std::string full = files->fullPathForFilename(name);
    std::string why;
    if (full.empty()) problems.push_back(name + ": is missing");
    else if (!pictureIsWhole(full, why)) problems.push_back(name + ": " + why);
}

// The ground picture images/maps/mapN.jpg belongs to the level file ini/maps/map(N-1).xml: a
// level that is not there needs none.
bool groundPictureDue(const std::string& name) {
    const std::string prefix = "images/maps/map";
    if (name.compare(0, prefix.size(), prefix) != 0) return true;
    const int n = std::atoi(name.c_str() + prefix.size());
    return FileUtils::getInstance()->isFileExist(kPathLevelPrefix + intToStr(n - 1) + ".xml");
}

// The frame names of a sheet that reads (empty when it does not: checkSheet says why).
std::set<std::string> framesOf(const std::string& sheet) {
    std::set<std::string> names;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(sheet);
    std::string text, error;
    platform::SpriteSheet::Layout layout;
    if (full.empty() || !DataCheck::readFile(full, text, error) || !platform::SpriteSheet::parse(text, full, layout, error))
        return names;
    for (const auto& f : layout.frames) names.insert(f.name);
    return names;
}

// Units whose pictures lie in a folder of their own in a sheet (the creeps' `directory`, the
// towers' `images`): every frame the manifest lists for the kind's own folder must be there in the
// folder the catalogue names.
void checkFolders(const std::string& catalogue, const char* element, const char* folderAttribute,
                  const std::string& sheet, std::vector<std::string>& problems) {
    pugi::xml_document doc;
    std::vector<std::string> ignored;
    if (!DataCheck::open(catalogue, doc, ignored)) return;   // the catalogue's own check says why
    const std::set<std::string> frames = framesOf(sheet);
    if (frames.empty()) return;
    const std::string sheetPrefix = sheet + kFrameSeparator;
    for (pugi::xml_node kind : doc.document_element().children()) {
        if (kind.type() != pugi::node_element || (element && std::strcmp(kind.name(), element) != 0 &&
                                                  std::strcmp(element, "*") != 0))
            continue;
        const std::string name = kind.attribute("name").as_string();
        const std::string folder = kind.attribute(folderAttribute).as_string();
        if (name.empty()) continue;
        const std::string own = sheetPrefix + name + "/";
        for (const ManifestEntry& e : kManifest) {
            if (e.optional || std::strncmp(e.name, own.c_str(), own.size()) != 0) continue;
            const std::string frame = folder + (e.name + own.size());
            if (!frames.count(frame)) {
                DataCheck::add(problems, catalogue, kind, folderAttribute,
                               "'" + folder + "': " + sheet + " has no frame " + frame);
                break;
            }
        }
    }
}

// The language table and each language's pictures: a language may name its own frame for a
// picture reached through a text key, and that frame must be in its sheet.
void checkLanguages(std::vector<std::string>& problems) {
    pugi::xml_document doc;
    if (!DataCheck::open(Language::kTablePath, doc, problems)) return;
    const pugi::xml_node languages = doc.document_element().child("languages");
    if (!languages.first_child()) {
        DataCheck::add(problems, Language::kTablePath, doc.document_element(), nullptr, "declares no language");
        return;
    }
    std::map<std::string, std::set<std::string>> sheets;
    for (pugi::xml_node declaration : languages.children()) {
        pugi::xml_attribute first = declaration.first_attribute();
        // A declared file that is missing leaves its language out, with a warning, at run time.
        if (declaration.type() != pugi::node_element || !first || !FileUtils::getInstance()->isFileExist(first.value()))
            continue;
        const Language::PackPtr pack = Language::loadPack(first.value());
        for (const ManifestEntry& e : kManifest) {
            if (!e.textKey[0]) continue;
            const std::string name = e.name;
            const std::string sheet = name.substr(0, name.find(kFrameSeparator));
            if (!sheets.count(sheet)) sheets[sheet] = framesOf(sheet);
            const auto value = pack->find(e.textKey);
            const std::string frame = value == pack->end() ? e.textKey : value->second;
            if (!sheets[sheet].empty() && !sheets[sheet].count(frame))
                problems.push_back(std::string(first.value()) + ": " + e.textKey + ": '" + frame + "' is no frame of " + sheet);
        }
    }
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
    const std::string texture = platform::SpriteSheet::textureFullPath(sheet, full, layout.textureName);
    std::string why;
    if (texture.empty() && !files->isFileOnTheWay(folder + layout.textureName))
        problems.push_back(sheet + ": its texture " + layout.textureName + " is missing");
    else if (!texture.empty() && !pictureIsWhole(texture, why))
        problems.push_back(sheet + ": its texture " + layout.textureName + " " + why);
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
        // The finite test is needed for NaN, which compares false with everything and would pass
        // the limit. A coordinate of 10000 is still accepted, 10001 is not.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 10000.f || std::fabs(p.y) > 10000.f)
            DataCheck::add(problems, path, location, "point", "not a place on the island");
    }
    // Places with a bad point were counted too, so one wrong coordinate does not also show up as a
    // wrong number of places.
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

    // Every sheet with every frame the game needs of it, and its texture whole.
    const std::map<std::string, std::vector<std::string>> needed = requiredFrames();
    std::vector<std::string> sheets = MainGS::resourceSheets();
    sheets.insert(sheets.begin(), "plist/interface.plist");
    for (const ManifestEntry& e : kManifest)
        if (std::strcmp(e.kind, "sheet") == 0 && std::find(sheets.begin(), sheets.end(), e.name) == sheets.end())
            sheets.push_back(e.name);
    for (const std::string& sheet : sheets) {
        std::vector<std::string> frames;
        for (int n = 1; n <= kIslandCount; ++n) {
            if (sheet == "plist/islands/island_" + intToStr(n) + ".plist") frames.push_back(islandFrame(n));
            if (sheet == "plist/islands/island" + intToStr(n) + ".plist")
                for (int i = 1; i <= kLevelsPerIsland; ++i) frames.push_back(maskFrame(n, i));
        }
        const auto listed = needed.find(sheet);
        if (listed != needed.end()) frames.insert(frames.end(), listed->second.begin(), listed->second.end());
        checkSheet(sheet, frames, problems);
    }
    for (const std::string& p : DataCheck::checkCreepCatalogue(kPathCreepCatalogue)) problems.push_back(p);
    for (const std::string& p : DataCheck::checkTowerCatalogue(kPathTowerCatalogue)) problems.push_back(p);
    // The folders the catalogues name for each kind's pictures hold them.
    checkFolders(kPathCreepCatalogue, "creep", "directory", "plist/creep.plist", problems);
    checkFolders(kPathTowerCatalogue, "*", "images", "plist/towers.plist", problems);
    for (int n = 1; n <= kIslandCount; ++n) checkLocations(n, problems);
    // The pictures drawn on their own (menu, map, battle strip, results, ground of each level).
    for (const ManifestEntry& e : kManifest)
        if (std::strcmp(e.kind, "image") == 0 && !e.optional && groundPictureDue(e.name)) checkPicture(e.name, problems);
    for (const std::string& font : {kFontButtons, kFontNumbers, kFontArialBig, kFontArial, kFontArialSmall})
        if (!files->isFileExist(font)) problems.push_back(font + ": is missing");
    for (const ManifestEntry& e : kManifest)
        if (std::strcmp(e.kind, "font") == 0 && !e.optional && !files->isFileExist(e.name))
            problems.push_back(std::string(e.name) + ": is missing");
    checkLanguages(problems);
    // A level without its file is said so on the map; a level file that is there must be sound.
    for (int level = 0; level < kLevelCount; ++level)
        if (files->isFileExist(kPathLevelPrefix + intToStr(level) + ".xml"))
            for (const std::string& p : LevelCheck::checkLevel(level)) problems.push_back(p);
    return problems;
}

/*
 * Parses the tower catalogue into memory and answers lookups on it by kind name. The constructor
 * runs load(), which fills the kinds, the screen orders and the garage bonus table; the name
 * lookups then go through find(). Tower files are read separately, on demand, by towerFile(),
 * which keeps the accepted ones by full path until the next load(). getRange() joins both sources:
 * it takes a level's radius from the tower file and multiplies it by the bonus for the player's
 * stored upgrade level.
 */
#include "game/mlTowersInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <pugixml.hpp>

#include "game/DataCheck.h"
#include "platform/FileUtils.h"
#include "support/DesignScale.h"
#include "support/UserData.h"
#include "platform/Log.h"
#include "support/resources.h"

mlTowersInfo::mlTowersInfo() { load(kPathTowerCatalogue); }

// Runs of separators yield no empty pieces, so "1.1, 1.2" gives exactly two entries and an empty
// text gives none.
std::vector<std::string> mlTowersInfo::listOf(const std::string& list) {
    std::vector<std::string> out;
    std::string piece;
    // The loop has no end condition because the terminating zero must pass through the body as a
    // separator: that stores the last piece before the break.
    for (const char* c = list.c_str();; ++c) {
        if (*c == ',' || *c == ' ' || *c == '\t' || *c == '\n' || *c == '\0') {
            if (!piece.empty()) out.push_back(piece);
            piece.clear();
            if (*c == '\0') break;
        } else {
            piece += *c;
        }
    }
    return out;
}

bool mlTowersInfo::load(const std::string& path) {
    // Everything is cleared before the file is opened, so a failed load cannot leave kinds of the
    // previous catalogue mixed with an empty one.
    m_towers.clear();
    m_towerFiles.clear();
    m_orders.clear();
    m_garageBonus.clear();
    std::string fullPath = platform::FileUtils::getInstance()->fullPathForFilename(path);
    pugi::xml_document doc;
    if (fullPath.empty() || !doc.load_file(fullPath.c_str())) {
        logfile::error("tower catalogue not read: %s", path.c_str());
        return false;
    }
    for (pugi::xml_node kind : doc.document_element().children()) {
        // Text between the elements is a child node too; without this test it could become a kind
        // with no name.
        if (kind.type() != pugi::node_element) continue;
        towerInfo info;
        info.name = kind.attribute("name").as_string();
        info.images = kind.attribute("images").as_string();
        info.ini = kind.attribute("ini").as_string();

        std::vector<std::string> prices;
        split(prices, kind.child("cost").attribute("value").as_string());
        for (const std::string& price : prices) info.cost.push_back(static_cast<unsigned>(strToInt(price)));

        info.sell = kind.child("sell").attribute("value").as_float(0);
        if (!std::isfinite(info.sell)) info.sell = 0;   // the catalogue check names it
        pugi::xml_node card = kind.child("infotower");
        info.damage = card.child("damage").attribute("value").as_int(0);
        info.firerate = card.child("firerate").attribute("value").as_int(0);
        info.radius = card.child("radius").attribute("value").as_int(0);
        info.garageFrame = kind.attribute("garageframe").as_string();
        m_towers.push_back(info);
    }
    pugi::xml_node root = doc.document_element();
    // Only an attribute that is present makes an entry, since getOrder() falls back on a missing
    // entry. An attribute that is present but empty stores an empty list, and that screen then
    // gets no kinds.
    for (const char* screen : {kOrderBuildMenu, kOrderGarage})
        if (pugi::xml_attribute order = root.attribute(screen)) m_orders[screen] = listOf(order.value());
    // The bonus table: one list of factors per bonus, level 1 first; the table is as long as the
    // shortest list.
    const std::vector<std::string> radius = listOf(root.attribute("garagebonusradius").as_string());
    const std::vector<std::string> fireRate = listOf(root.attribute("garagebonusfirerate").as_string());
    const std::vector<std::string> damage = listOf(root.attribute("garagebonusdamage").as_string());
    // With 4 radius, 4 fire rate and 3 damage factors the table gets 3 rows. If one attribute is
    // absent, its list is empty and so is the table, and garageBonus() then answers with neutral
    // factors of 1.
    const size_t levels = std::min({radius.size(), fireRate.size(), damage.size()});
    for (size_t i = 0; i < levels; ++i) {
        GarageBonus bonus;
        bonus.radius = std::strtof(radius[i].c_str(), nullptr);
        bonus.fireRate = std::strtof(fireRate[i].c_str(), nullptr);
        bonus.damage = std::strtof(damage[i].c_str(), nullptr);
        m_garageBonus.push_back(bonus);
    }
    return true;
}

// The stored names are returned as written and are not matched against the kinds, so a caller may
// receive a name that find() does not know.
std::vector<std::string> mlTowersInfo::getOrder(const std::string& screen) const {
    auto order = m_orders.find(screen);
    if (order != m_orders.end()) return order->second;
    std::vector<std::string> all;
    for (const towerInfo& info : m_towers) all.push_back(info.name);
    return all;
}

std::string mlTowersInfo::getGarageFrame(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->garageFrame : std::string();
}

mlTowersInfo::GarageBonus mlTowersInfo::garageBonus(int level) const {
    // The empty table has to be ruled out here, because the index below would otherwise be 0 - 1
    // and wrap around. With 4 rows, level 2 reads index 1 and level 6 is held to index 3.
    if (level < 1 || m_garageBonus.empty()) return GarageBonus();
    return m_garageBonus[std::min<size_t>(size_t(level), m_garageBonus.size()) - 1];
}

float mlTowersInfo::getRange(const std::string& name, unsigned level) {
    const std::shared_ptr<const pugi::xml_document> file = towerFile(getDirectoryIni(name));
    if (!file) return 0.f;
    const pugi::xml_node node = file->document_element().child(("level" + std::to_string(level)).c_str());
    // A missing level element gives a null node, and pugixml passes that through child() and
    // attribute() down to the default 0.
    float range = node.child("radiusdamage").attribute("value").as_float(0.f);
    if (!std::isfinite(range) || range < 0.f) return 0.f;
    range *= DesignScale;
    const int upgrade = UserData::tower_upgradeLevel(name);
    // A scaled range of 200 with a radius factor of 1.1 becomes 220; without an upgrade it stays
    // 200.
    if (upgrade >= 1) range *= garageBonus(upgrade).radius;
    return range;
}

std::shared_ptr<const pugi::xml_document> mlTowersInfo::towerFile(const std::string& path) {
    const std::string fullPath = platform::FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    // The resolved path is the key, so different spellings that resolve to the same full path
    // share one document.
    auto known = m_towerFiles.find(fullPath);
    if (known != m_towerFiles.end()) return known->second;
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_file(fullPath.c_str())) return nullptr;
    // A number out of its range would stop the battle (a negative reload, say): the file is
    // refused as a whole, with every problem named, as one that cannot be read.
    DataCheck::Problems problems;
    DataCheck::checkTowerNumbers(path, *doc, problems);
    if (!problems.empty()) {
        for (const std::string& problem : problems) platform::Log::print("tower file refused: %s", problem.c_str());
        return nullptr;
    }
    // Only a document that passed the check is kept. Callers share ownership, so one they still
    // hold outlives the clearing in load().
    m_towerFiles.emplace(fullPath, doc);
    return doc;
}

// The pointer refers into m_towers and is valid only until the next load(), so it should not be
// stored.
const mlTowersInfo::towerInfo* mlTowersInfo::find(const std::string& name) const {
    for (const towerInfo& info : m_towers)
        if (info.name == name) return &info;
    return nullptr;
}

std::string mlTowersInfo::getDirectoryImage(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->images : std::string();
}

std::string mlTowersInfo::getDirectoryIni(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->ini : std::string();
}

// Levels count from 1 and the list from 0; level 0 would wrap the index, hence the assertion.
unsigned mlTowersInfo::getCost(const std::string& name, unsigned level) const {
    ML_ASSERT(level > 0);
    const towerInfo* info = find(name);
    if (!info || info->cost.size() < level) return kNoPrice;
    return info->cost[level - 1];
}

// With prices 100 and 150 and a share of 0.5, level 2 pays 250 * 0.5 = 125.
unsigned mlTowersInfo::getSellCost(const std::string& name, unsigned level) const {
    ML_ASSERT(level > 0);
    const towerInfo* info = find(name);
    if (!info || info->cost.size() < level) return 0;
    // The sum is wider than a single price so that adding several large prices does not overflow.
    unsigned long long paid = 0;
    for (unsigned i = 0; i < level; ++i) paid += info->cost[i];
    float refund = static_cast<float>(paid) * info->sell;
    // A negative share would pay nothing rather than wrap around; a refund past the range of the
    // price pays the most a price can be.
    if (!(refund > 0)) return 0;
    // As a float this limit rounds up to 4294967296, so with >= every refund that reaches the cast
    // fits an unsigned; converting a larger one would be undefined.
    constexpr unsigned kMostPrice = std::numeric_limits<unsigned>::max();
    return refund >= static_cast<float>(kMostPrice) ? kMostPrice : static_cast<unsigned>(refund);
}

// This is the catalogue's card value, not the tower file's damage, and 0 can mean an unknown kind
// as well as a card without the entry.
int mlTowersInfo::getDamage(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->damage : 0;
}

int mlTowersInfo::getFirerate(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->firerate : 0;
}

int mlTowersInfo::getRadius(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->radius : 0;
}

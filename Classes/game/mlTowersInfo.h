#pragma once
// The tower catalogue: every tower kind with its sprite directory, its tower file, its prices and
// the three display values of the build menu; the order in which each screen shows the kinds; the
// garage's picture of each kind and the garage's bonus table. Read once from ini/towers.xml when
// first used; it is the one list of tower kinds, which the screens and the tools read. It also
// keeps the tower files once read, so that towers take their levels from memory.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/support.h"

namespace pugi {
class xml_document;
}

class mlTowersInfo : public mlSinglton<mlTowersInfo> {
public:
    struct towerInfo {
        std::string name;               // tower kind, the key of every lookup
        std::string images;             // prefix of the kind's frames in the tower sheet
        std::string ini;                // path of the kind's tower file
        std::vector<unsigned> cost;     // price of level 1, 2, 3 ...
        float sell = 0;                 // share of the money spent that selling pays back
        int damage = 0;                 // build menu display values
        int firerate = 0;
        int radius = 0;
        std::string garageFrame;        // the kind's picture in the garage sheet
    };

    // What the garage's upgrade level multiplies: range, fire damage rate and damage.
    struct GarageBonus {
        float radius = 1.f;
        float fireRate = 1.f;
        float damage = 1.f;
    };
    // The upgrade levels the garage sells.
    static constexpr int kGarageLevels = 4;
    // The screens that list the kinds, named as the catalogue's attributes that hold their orders.
    static constexpr const char* kOrderBuildMenu = "buildmenu";
    static constexpr const char* kOrderGarage = "garage";

    // The price of a level that does not exist: no money total reaches it.
    static constexpr unsigned kNoPrice = 4294967295u;

    // Reads ini/towers.xml. The game reaches the one catalogue through shared(); a test may build
    // its own and load another file.
    mlTowersInfo();
    mlTowersInfo(const mlTowersInfo&) = delete;
    mlTowersInfo& operator=(const mlTowersInfo&) = delete;

    // Replaces the catalogue with the file's kinds, in file order, and forgets the tower files read
    // so far. An unreadable file leaves it empty and gives false.
    bool load(const std::string& path);

    // The tower file at `path` (found through the search paths), read at its first request and
    // kept until the catalogue is loaded again; null when it cannot be read or holds a number out
    // of its range (DataCheck::checkTowerNumbers; each problem is logged, naming file, element
    // and attribute), tried again at the next request.
    std::shared_ptr<const pugi::xml_document> towerFile(const std::string& path);

    // Lookups take the first kind of that name. A missing kind gives empty text, 0, or kNoPrice.
    std::string getDirectoryImage(const std::string& name) const;
    std::string getDirectoryIni(const std::string& name) const;
    // Price of tower level `level` (from 1); kNoPrice beyond the price list.
    unsigned getCost(const std::string& name, unsigned level) const;
    // The player's `money` pays `price` (a debt pays nothing, and no money total pays kNoPrice).
    static bool pays(int money, unsigned price) { return money >= 0 && static_cast<unsigned>(money) >= price; }
    // What selling a tower of level `level` pays: the sell share of the prices of levels 1 to
    // `level`, truncated; 0 beyond the price list.
    unsigned getSellCost(const std::string& name, unsigned level) const;
    int getDamage(const std::string& name) const;
    int getFirerate(const std::string& name) const;
    int getRadius(const std::string& name) const;
    // The reach of a tower of the kind at `level` as a tower built now would have it: the tower
    // file's radiusdamage times DesignScale, with the player's garage bonus (0 when the kind or
    // the level is unknown).
    float getRange(const std::string& name, unsigned level);

    const std::vector<towerInfo>& getTowers() const { return m_towers; }
    // "1.1,1.2" or "ackack flaregun": the pieces between commas and white space.
    static std::vector<std::string> listOf(const std::string& list);
    // The kinds in the order screen `screen` shows them (kOrderBuildMenu, kOrderGarage); the
    // catalogue's own order when the file gives none.
    std::vector<std::string> getOrder(const std::string& screen) const;
    std::string getGarageFrame(const std::string& name) const;
    // The garage's bonus for upgrade levels 1, 2 ...; empty when the file gives none.
    const std::vector<GarageBonus>& getGarageBonus() const { return m_garageBonus; }
    // The bonus of stored upgrade level `level`: none below 1, the top of the table above it.
    GarageBonus garageBonus(int level) const;

private:
    const towerInfo* find(const std::string& name) const;

    std::vector<towerInfo> m_towers;
    std::map<std::string, std::vector<std::string>> m_orders;
    std::vector<GarageBonus> m_garageBonus;
    // Tower files by their full path.
    std::map<std::string, std::shared_ptr<const pugi::xml_document>> m_towerFiles;
};

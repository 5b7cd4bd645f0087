#pragma once
// The encyclopedia, opened from the level map: every creep kind the player has met (the others
// stand dark and unnamed until then) and the six towers. A tap on one opens its card: a creep's
// figures and the rewards the levels give for it, or a tower's damage, rate, range, targets and
// effects at each of its levels. "Back" or the back key returns to the map.

#include <string>
#include <vector>

#include "platform/Layer.h"
#include "scenes/BackKey.h"

namespace platform {
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace platform

class GameMenu;
class TowerInfo;

class Encyclopedia : public platform::Layer {
public:
    static platform::Scene* createScene();

    // The creep kinds in the order the encyclopedia shows them (foot soldiers, vehicles, aircraft).
    static const std::vector<std::string>& creepKinds();
    // A tower's lines: a heading, then one a level (damage, shots a second, range, effects), from
    // its tower file.
    static std::string towerLevelsText(const std::string& kind);
    // Whom it shoots: the ground, the air or both, as its first level says.
    static std::string towerTargetsText(const std::string& kind);

    // Opens the card of an entry (a creep kind or a tower kind); a creep not yet met has none.
    void openCreep(const std::string& kind);
    void openTower(const std::string& kind);

    platform::MenuItem* getCreepEntry(const std::string& kind) const;
    platform::MenuItem* getTowerEntry(const std::string& kind) const;
    TowerInfo* getCard() const { return m_card; }
    GameMenu* getBackMenu() const { return m_backMenu; }

    void onEnter() override;
    void onExit() override;

protected:
    Encyclopedia() = default;
    bool init() override;

private:
    void showCard(TowerInfo* card);
    void cardClosed(TowerInfo* card);

    std::vector<std::pair<std::string, platform::MenuItem*>> m_creepEntries;
    std::vector<std::pair<std::string, platform::MenuItem*>> m_towerEntries;
    platform::Menu* m_entries = nullptr;   // children
    GameMenu* m_backMenu = nullptr;
    platform::Sprite* m_dimmer = nullptr;
    TowerInfo* m_card = nullptr;
    BackKey m_backKey;
};

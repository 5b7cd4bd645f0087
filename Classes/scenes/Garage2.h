#pragma once
// The garage: crystals buy lasting upgrades of the six tower kinds, one column per kind with its
// gauge, price, "add" and "info" buttons. Shown before every level (its button, "Game", goes on to
// the battle made for it) and from the map's "Garage" button (its button, "Back", returns to the
// map). Purchases are stored at once; the battle's towers read their upgrade when they are built.

#include <string>

#include "scenes/BackKey.h"
#include "game/mlTowersInfo.h"
#include "scenes/GarageDelegate.h"

namespace platform {
class MenuItem;
class Scene;
class Sprite;
}  // namespace platform

class DifficultyChoice;
class GameMenu;
class GarageIndicator;
class TowerInfo;

class Garage2 : public GarageDelegate {
public:
    // Columns of the garage; the catalogue's garage order fills them left to right.
    static constexpr int kTowerCount = 6;
    static constexpr int kMaxLevel = mlTowersInfo::kGarageLevels;

    // A new scene holding a new garage. Without a continuation the caption is the localised
    // "Back", whatever was passed.
    static platform::Scene* createScene(platform::Scene* continuation, const std::string& caption);

    // Tower kind and garage picture of a column, left to right (the catalogue's garage order;
    // empty past its end).
    static std::string towerName(int index);
    static std::string towerPicture(int index);
    // Crystals for the next upgrade from `level`, -1 at the top level.
    static int upgradePrice(int level);
    // Text of the upgrade that can be bought at `level`: one line per bonus of the garage level it
    // buys, in per cent as the towers' bonus table has it, without the fire line when the kind's
    // shots never burn (the fire bonus then changes nothing); the top level's own text at the top.
    static std::string upgradeText(int level, const std::string& towerName);
    // Whether some level of the kind's tower file gives its shots a fire effect.
    static bool shotsBurn(const std::string& towerName);
    // The next upgrade from `level` can be bought with the crystals the player has.
    static bool isAffordable(int level);

    // The card of the column whose index is the sender's tag, with its "Upgrade" button.
    void callback_info(platform::MenuItem* sender);
    // Buys the next upgrade of the tower kind of that column.
    void callback_add(int index);
    // The caption button: back to the map, or on to the battle.
    void callback_next();
    void infoDidClosed(TowerInfo* dialog);
    // Enables or disables the six columns; the dimmer comes up over them while they are disabled.
    void setEnabledMenu(bool enabled);

    GarageIndicator* getIndicator(int index) const;
    GameMenu* getGameMenu() const { return m_menu; }
    const std::string& getCaption() const { return m_caption; }
    platform::Sprite* getDimmer() const { return m_dimmer; }
    // The open card, or null.
    TowerInfo* getDialog() const { return m_dialog; }
    DifficultyChoice* getDifficultyChoice() const { return m_difficulty; }

    void onEnter() override;
    void onExit() override;

protected:
    Garage2(platform::Scene* continuation, const std::string& caption);
    bool init() override;

private:
    // Every column from the stored levels and the crystals.
    void refreshColumns();
    void forgetChildren();

    GarageIndicator* m_indicators[kTowerCount] = {};   // children, in garage order
    std::string m_caption;
    GameMenu* m_menu = nullptr;                        // children
    platform::Sprite* m_dimmer = nullptr;
    TowerInfo* m_dialog = nullptr;
    DifficultyChoice* m_difficulty = nullptr;
    BackKey m_backKey;
};

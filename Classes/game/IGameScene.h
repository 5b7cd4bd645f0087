#pragma once
// What the battle model asks of the battle scene. The scene implements this interface and registers
// itself while it exists; the model reaches it through getInstance() and does nothing visible when
// there is none.

#include <string>
#include <vector>

#include "game/TripleRoute.h"
#include "support/support.h"

namespace platform {
class Node;
}
namespace pugi {
class xml_node;
}

class GameBoard;
class mlCreep;
class mlTower;
struct StatisticsInitParams;

class IGameScene {
public:
    // The build menu's list of kinds it shows as unavailable.
    class ITowerMenu {
    public:
        virtual void addExludedTower(const std::string& kind) = 0;
        virtual void removeExludedTower(const std::string& kind) = 0;

    protected:
        ~ITowerMenu() = default;
    };

    // The registered scene, or null when no battle scene exists.
    static IGameScene* getInstance();
    // The scene registers itself when it is made and unregisters when it goes.
    static void registerInstance(IGameScene* scene);
    static void unregisterInstance(IGameScene* scene);

    virtual GameBoard* getGameBoard() = 0;

    // Level set-up: ground, decorations and build-menu exclusions of the level element.
    virtual void loadLevel(int levelIndex, const pugi::xml_node& level) = 0;
    // Tower places are display nodes of the scene; null when a place already answers at the point.
    virtual platform::Node* addTowerPlace(const Point& point) = 0;
    virtual int getTowerPlaceIndex(const Point& point) = 0;
    virtual platform::Node* getSelectedTowerPlaces() = 0;
    // The place node standing at `point`, or null.
    virtual platform::Node* getTowerPlaceAt(const Point& point) { return nullptr; }
    virtual void eraseTowerPlace(platform::Node* place) = 0;
    virtual void startGame() = 0;

    // Display of units; removal also destroys the node's display resources.
    virtual void addObject(platform::Node* node, int z) = 0;
    virtual void removeObject(platform::Node* node) = 0;

    // Floating amounts and field effects.
    virtual void createSubMoneyNode(unsigned amount, const Point& point) = 0;
    virtual void createAddMoneyNode(unsigned amount, const Point& point) = 0;
    virtual void createAddCrystalNode(unsigned amount, const Point& point) = 0;
    virtual void createExplosion(const Point& point) = 0;
    virtual void createFragments(const Point& point) = 0;
    virtual void createExplosionSpot(const Point& point) = 0;
    virtual void createCloud(const Point& point) = 0;
    virtual void createRoutesMarkers(const Route& lane, RouteType type) = 0;
    virtual void createIconForWave(const Route& lane, RouteType type, const std::vector<std::string>& names) = 0;
    virtual void removeIconsForWave() = 0;

    // What the player's commands change on the screen: the speed, the pause screen (shown, or
    // left for the battle), a wave called early with its bonus, a tower's targeting, an undo.
    virtual void speedChanged(int speed) {}
    virtual void showPause(bool settings) {}
    // The pause screen with the card of a creep kind the player meets for the first time.
    virtual void showCreepCard(const std::string& kind) {}
    // A creep has entered the field (made and started by the board).
    virtual void creepEntered(mlCreep* creep) {}
    virtual void leavePause() {}
    virtual void waveCalled(int bonus, const Point& where) {}
    virtual void towerChanged(mlTower* tower) {}

    virtual void updateScoresCounter() = 0;
    virtual void updateWaveCounter() = 0;
    // The node tutorial steps are added to.
    virtual platform::Node* getInterfaceNode() = 0;
    virtual ITowerMenu* getMenuCreateTower() = 0;
    virtual void openStatisticWindow(StatisticsInitParams* results) = 0;
    virtual void clear() = 0;

protected:
    ~IGameScene() = default;
};

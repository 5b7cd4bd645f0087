#pragma once
// The playing screen of a battle. It owns the battle's board, shows the level's ground, decorations,
// tower places and every unit, carries the interface (score panel, build menu, top buttons,
// captions) and turns the player's touches into board operations: every tap on the field chooses a
// tower place, a tower, or nothing. The platform's frames reach the board only through this scene.
// At most one exists at a time; everybody reaches it through getInstance(). The windows laid over
// the battle (pause screen, tower card) are in GameGSWindows.cpp, the board's effect requests in
// GameGSEffects.cpp.

#include <functional>
#include <list>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "support/BattleCommand.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchAllAtOnce.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/Touch.h"
// The covariant getMenuCreateTower() needs the whole type.
#include "scenes/CreepCard.h"
#include "scenes/MenuCreateTower.h"
#include "scenes/Towerplace.h"

namespace platform {
class LabelBMFont;
class Menu;
class MenuItem;
class RenderTexture;
class Scene;
}  // namespace platform

class IDialog;
class MenuCreateTower;
class MenuInfoTower;
class ScoresNode;
class StatisticsWindow;
class mlObject;
class mlTower;

class BattleRecorder;

class GameGS : public platform::Layer, public IGameScene {
public:
    // What was under one finger when it touched down.
    struct touchInfo {
        mlObject* object = nullptr;
        platform::RefPtr<platform::Touch> touch;
    };

    // Depths and tags of the scene's tree (the effects keep their own, in BattleEffects and
    // WaveAnnouncer).
    static constexpr int kTagTreeLayer = 123;
    static constexpr int kTagPredelayLabel = 514;
    static constexpr int kZInterface = 9;
    static constexpr int kZTowerPlace = 1;
    static constexpr int kZDecoration = 15;
    static constexpr int kZTreeLayer = 40;
    static constexpr int kZInterfacePanel = -999;
    static constexpr int kZPredelayLabel = 1;
    static constexpr int kZCaptions = 99;
    static constexpr int kZStatisticWindow = 9999;
    static constexpr int kZTopMenu = 99999;
    static constexpr int kZBuildMenu = 999999;
    static constexpr int kTagEarlyBonus = 516;
    static constexpr int kTagTargetMark = 517;
    // A tap within this reach of a wave icon's centre is a tap on the icon (times the design scale).
    static constexpr float kWaveIconReach = 48.f;
    // After a first tap the icons stay armed this long; a press held this long calls the wave too.
    static constexpr float kWaveArmSeconds = 3.f;
    static constexpr float kWaveHoldSeconds = 0.6f;

    // A new platform scene holding a new battle scene (the platform scene holds the only reference).
    static platform::Scene* createScene();
    // The start of a battle, the same from the command line and from the level map: a new battle
    // scene with level `levelIndex` loaded, pushed over the running scene. Returns the new scene.
    static GameGS* startLevel(int levelIndex);
    // What restarting a level does after the battle scene has been popped. The level map installs
    // its own; by default the same level starts again at once.
    static void setRestartHandler(std::function<void(int levelIndex)> handler);

    static GameGS* getInstance();
    static bool instanceIsCreate();

    // A cluster of three or four swaying trees of kind `kind` (also used by the decoration editor).
    static platform::Node* createTree(int kind);
    // One decoration from a child of `decorations`: `*outNode` (which must be null) becomes the new
    // node or stays null, `outName` the kind word and its number (wall0, tree2), `outZ` 15 for a
    // picture and 40 for trees.
    static void createDecorFromXmlNode(const pugi::xml_node& element, platform::Node** outNode, std::string& outName,
                                       int& outZ);

    ~GameGS() override;

    // ---- queries
    GameBoard* getGameBoard() override { return &m_board; }
    platform::Node* getInterfaceNode() override { return m_interfaceNode; }
    // The build menu, for the scene's whole life.
    MenuCreateTower* getMenuCreateTower() override;
    // The tower menu; it has a parent only while it is open.
    MenuInfoTower* getMenuInfoTower() const { return m_menuInfoTower; }
    const std::vector<Towerplace*>& getTowerPlaces() const { return m_towerPlaces; }
    Towerplace* getSelectedTowerPlaces() override { return m_selectedTowerPlace; }
    // The nearest place within its catch radius of `point` (the earlier one at equal distance), -1
    // when none.
    int getTowerPlaceIndex(const Point& point) override;
    Towerplace* getTowerPlaceInLocation(const Point& point);
    // The unit of the field under a world point nearest to it, or null; trees and debris are never
    // found.
    mlObject* getObjectInLocation(const Point& point);
    bool getEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // True while the wave icons wait for a second tap to call their wave.
    bool isWaveCallArmed() const { return m_waveArmed > 0.f; }
    // Seconds of battle the board has run, fast mode included.
    double getBattleTime() const { return m_battleTime; }
    // True from the start of the battle (the first tap) on.
    bool isStarted() const { return m_started; }
    // True once the level has ended and the battle stands still.
    bool isFinished() const { return m_finished; }

    platform::Node* getWorldLayer() const { return m_worldLayer; }
    platform::Node* getObjectLayer() const { return m_objectLayer; }
    platform::RenderTexture* getGroundCanvas() const { return m_bg; }
    ScoresNode* getScoresNode() const { return m_scoresNode; }
    platform::Menu* getTopMenu() const { return m_topMenu; }
    platform::MenuItem* getRateFastButton() const { return m_rateFastButton; }
    platform::MenuItem* getRateNormalButton() const { return m_rateNormalButton; }
    platform::MenuItem* getRateFast3Button() const { return m_rateFast3Button; }
    platform::MenuItem* getPauseButton() const { return m_pauseButton; }
    // Space pause, F the next speed, 1-6 the build menu's kinds in its order on the selected place,
    // U upgrade and S sell (twice, as the tap) the tower whose menu is open, T its next targeting,
    // Z undo, N the announced wave at once.
    void onHotkey(platform::KeyCode key, char character);
    // The log of this battle (never null while the scene exists).
    BattleRecorder* getRecorder() const { return m_recorder.get(); }

    // The first meeting with a creep kind opens its card over the pause screen, once ever (the kind
    // is stored as seen), by a logged command, so that a replay pauses where the battle paused.
    // Only a battle the player watches opens one: in a window, recording, without an input script
    // or a frame limit.
    // Tests may switch it on or off (Auto: that rule).
    enum class CardRule { Auto, On, Off };
    static void setCreepCardRule(CardRule rule);
    bool creepCardsOpen() const;
    // Kinds met and waiting for their card, first first.
    const std::vector<std::string>& getPendingCards() const { return m_pendingCards; }
    // What the card of a kind shows: the first one of it that came in this battle (its wave's
    // health and its reward), else the catalogue's figures.
    CreepCard::Figures metFigures(const std::string& kind) const;
    const std::list<platform::Node*>& getFragments() const { return m_fragments; }
    const std::vector<std::string>& getExcludedTowers() const { return m_excludedTowers; }

    // ---- the player's commands
    // Hands the command to the board; false when the board refuses it (the reason goes to the
    // verbose log).
    bool issue(const BattleCommand& command);
    // A command asked for during a step, carried out before the next one (the recorder's
    // before-step hook runs them, where a replay delivers its log).
    void queueCommand(const BattleCommand& command) { m_queuedCommands.push_back(command); }
    void runQueuedCommands();
    // The board's number of the selected tower place, or -1.
    int getSelectedPlaceIndex() const;
    // The build menu's and the tower menu's actions, as commands when the place is one of the
    // level's (else straight on the board, for screens set up by hand).
    void buildOnSelectedPlace(const std::string& kind);
    void upgradeTower(mlTower* tower);
    void sellTower(mlTower* tower);
    void nextTargeting(mlTower* tower);

    // ---- called by the board, in the order a battle uses them
    void loadLevel(int levelIndex, const pugi::xml_node& level) override;
    // Null when a place already answers at the point.
    Towerplace* addTowerPlace(const Point& point) override;
    void startGame() override;
    void addObject(platform::Node* node, int z) override;
    void removeObject(platform::Node* node) override;
    void eraseTowerPlace(platform::Node* place) override;
    void createSubMoneyNode(unsigned amount, const Point& point) override;
    void createAddMoneyNode(unsigned amount, const Point& point) override;
    void createAddCrystalNode(unsigned amount, const Point& point) override;
    void createExplosion(const Point& point) override;
    void createFragments(const Point& point) override;
    void createExplosionSpot(const Point& point) override;
    void createCloud(const Point& point) override;
    void createRoutesMarkers(const Route& route, RouteType type) override;
    void createIconForWave(const Route& route, RouteType type, const std::vector<std::string>& creeps) override;
    void removeIconsForWave() override;
    void updateScoresCounter() override;
    void updateWaveCounter() override;
    void openStatisticWindow(StatisticsInitParams* params) override;
    void clear() override;
    platform::Node* getTowerPlaceAt(const Point& point) override;
    void speedChanged(int speed) override;
    void showPause(bool settings) override;
    void leavePause() override;
    void showCreepCard(const std::string& kind) override;
    void creepEntered(mlCreep* creep) override;
    void waveCalled(int bonus, const Point& where) override;
    void towerChanged(mlTower* tower) override;

    // ---- called by the interface
    virtual void onClickByTowerPlace(Towerplace* place);
    virtual void onClickByObject(mlObject* unit);
    void markTowerPlaceOnLocation(const Point& point);
    // The speed button: the next of 1, 2, 3.
    void menuNextSpeed();
    // The pause button (`resumeOnly`: the short column) and the settings button.
    void menuPause(bool resumeOnly);
    void menuRestart();
    void closeStatisticWindow(bool exitToMap);
    // Raises the results window above the tutorial step shown with it, if any.
    void liftStatisticWindowAboveTutorial();
    void showDialog(IDialog* dialog);
    void unshowDialog(IDialog* dialog);

    // ---- platform call-backs
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<platform::Touch*>& touches);
    void onTouchesEnded(const std::vector<platform::Touch*>& touches);

protected:
    GameGS();
    bool init() override;

private:
    // Makes `place` (or none) the selected tower place; the build menu offers towers only then.
    void selectTowerPlace(Towerplace* place);
    void createInterface();
    void createPredelayLabel();
    void setTouchEnabled(bool on);
    // Pushes the pause screen over the battle, on a picture of it.
    // The pause screen over a snapshot of the battle; with a card (a creep's), that card on it.
    void openPauseScreen(bool resumeOnly, TowerInfo* card = nullptr);
    // The speed buttons show the speed the next tap gives; the steps follow the speed.
    void showSpeed(int speed);
    // The wave icons: a tap arms them (showing the bonus), a second tap or a held press calls.
    bool isOnWaveIcon(const Point& world) const;
    void onWaveIconTapped();
    void disarmWaveCall();
    void updateWaveCall(float dt);

    GameBoard m_board;
    platform::Node* m_worldLayer = nullptr;            // children
    platform::RenderTexture* m_bg = nullptr;
    platform::Node* m_objectLayer = nullptr;
    platform::Node* m_interfaceNode = nullptr;
    std::vector<Towerplace*> m_towerPlaces;            // in the object layer
    Towerplace* m_selectedTowerPlace = nullptr;
    std::list<platform::Node*> m_fragments;            // oldest first, in the object layer
    std::vector<std::string> m_excludedTowers;
    std::vector<BattleCommand> m_queuedCommands;
    float m_waveArmed = 0.f;                           // seconds the icons stay armed
    int m_waveIconTouch = -1;                          // the finger pressing an icon
    float m_waveIconHeld = 0.f;
    MenuCreateTower* m_menuCreateTower = nullptr;      // one reference held
    MenuInfoTower* m_menuInfoTower = nullptr;          // one reference held
    ScoresNode* m_scoresNode = nullptr;                // child of the interface node
    StatisticsWindow* m_statisticWindow = nullptr;
    std::map<unsigned, touchInfo> m_touches;
    bool m_enabled = true;
    platform::MenuItem* m_rateNormalButton = nullptr;  // children of the top menu
    platform::MenuItem* m_rateFastButton = nullptr;
    platform::MenuItem* m_rateFast3Button = nullptr;
    platform::MenuItem* m_pauseButton = nullptr;
    platform::MenuItem* m_settingsButton = nullptr;
    platform::Menu* m_topMenu = nullptr;
    IDialog* m_dialog = nullptr;                       // holds one reference

    platform::RefPtr<platform::EventListenerTouchAllAtOnce> m_touchListener;
    platform::RefPtr<platform::EventListenerKeyboard> m_backKey;
    std::unique_ptr<BattleRecorder> m_recorder;
    // The next waiting card, when the battle can pause for it.
    void openDueCard();
    std::vector<std::string> m_pendingCards;
    double m_battleTime = 0;
    // Frames counted to share out the engine sounds every kEngineTurns of them.
    static constexpr unsigned kEngineTurns = 9;
    unsigned m_engineTurn = 0;
    bool m_started = false;
    bool m_finished = false;
};

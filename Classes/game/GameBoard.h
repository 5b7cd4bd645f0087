#pragma once
// The model of one battle: the level file, the live creeps, towers and projectiles run once per
// frame, creep creation and removal, the towers' target queries, the money, health and results of
// the level, and the decision when it is won or lost. Everything visible is asked of the battle
// scene (IGameScene), which owns the board.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/CreepGrid.h"
#include "game/ITutorialManager.h"
#include "game/RouteDealer.h"
#include "game/StatisticsInitParams.h"
#include "game/TripleRoute.h"
#include "game/mlObject.h"
#include "support/BattleCommand.h"
#include "support/Difficulty.h"

class mlBullet;
class mlCreep;
class mlTower;
struct WaveInfo;

// Display tags of the units.
constexpr int kTagTower = 257;
constexpr int kTagBullet = 258;
constexpr int kTagCreep = 259;

class GameBoard {
public:
    // Crystals for each star a location gives the player for the first time: the first, second and
    // third star. A campaign won with one star a location gives 27 × 2 (with the kills' drops
    // about a quarter of the garage's 300), with three stars 27 × 11 (about all of it).
    static constexpr int kStarCrystals[3] = {2, 3, 6};
    // What earning `stars` on a location whose best so far is `before` pays: the stars above it.
    static int starCrystals(int before, int stars);

    // A level file as the board reads it: the document, its level element, the sections and the
    // level's numbers. Sections that are missing are null nodes.
    struct LevelFile {
        pugi::xml_document doc;
        pugi::xml_node level;
        pugi::xml_node routes;
        pugi::xml_node towerplaces;
        pugi::xml_node waves;
        pugi::xml_node tutorial;
        int startscore = 0;
        int healths = 0;
        int star1 = 0;
        int star2 = 0;
        int star3 = 0;
        // Why the file gave no level element ("" when it did): missing, too large, not XML.
        std::string error;
    };

    GameBoard();
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    virtual const std::vector<TripleRoute>& getCreepsRoutes() const { return m_routes; }
    virtual void setCreepsRoutes(const std::vector<TripleRoute>& routes) { m_routes = routes; }
    virtual int getCurrentLevelIndex() const { return m_levelIndex; }
    // The seed of this battle's game random stream (set when the level is loaded).
    long getSeed() const { return m_seed; }
    // How hard this battle is: set when the level is loaded (the player's choice, or the log's when
    // one is played back); the garage may change it until the first creep enters.
    Difficulty::Level getDifficulty() const { return m_difficulty; }
    // False (and nothing changes) once a creep has entered.
    bool setDifficulty(Difficulty::Level level);

    // Drops every unit and all level state.
    void clear();
    // Reads level file `index` and sets the battle up.
    void loadLevel(int index);
    // The player started the battle: the waves and the outcries begin.
    void startGame();
    // One frame: projectiles, towers, creeps, each over a copy of its list.
    void update(float dt);

    mlCreep* createCreep(const std::string& name, RouteSubType lane, int routePosition);
    // A killed or arrived creep leaves play; the level may end here.
    void removeCreep(mlCreep* creep);
    void addBullet(mlBullet* bullet);
    void removeBullet(mlBullet* bullet);
    // ---- the player's commands (GameBoardCommands.cpp)
    // Checks a command against the battle's rules and carries it out; false (with the reason in
    // `why` when given) when it is refused, which changes nothing. Every command carried out is
    // told to the command observer, which the battle log keeps.
    bool execute(const BattleCommand& command, std::string* why = nullptr);
    void setCommandObserver(std::function<void(const BattleCommand&)> observer) { m_commandObserver = std::move(observer); }

    // The tower places of the level in the level file's order (the numbers commands name), and
    // the tower standing on each (null: free).
    const std::vector<Point>& getTowerPlaces() const { return m_places; }
    mlTower* getTowerOnPlace(int place) const;
    // The place at `point` (within a unit), or -1; the place a tower stands on, or -1.
    int getPlaceIndex(const Point& point) const;
    int getPlaceOfTower(const mlTower* tower) const;
    // Kinds the player cannot build now: the level's, and the tutorial's for a while.
    bool isTowerExcluded(const std::string& kind) const;
    // Towers cannot be sold in the first level.
    bool isSellAllowed() const { return m_levelIndex != 0; }
    bool isStarted() const { return m_started; }
    bool isPaused() const { return m_paused; }
    int getSpeed() const { return m_speed; }
    // Money paid for waves called early, in all.
    int getEarlyBonus() const { return m_earlyBonus; }
    // The bonus a wave called now would pay: 0 unless one is announced and may be called.
    int earlyCallBonus() const;
    // True while a wave is announced and may be called at once.
    bool canCallWave() const;
    // The build or upgrade that undo would take back now, if any (its place, else -1).
    int undoablePlace() const;
    // Seconds of battle run so far (the board's own clock, for undo's time limit).
    double getBattleTime() const { return m_time; }

    // Seconds after a build or upgrade during which undo gives the whole price back.
    static constexpr double kUndoSeconds = 5.0;
    // Money per second left before an announced wave would have come, when it is called early.
    static constexpr float kEarlyBonusPerSecond = 4.f;

    // Builds a tower of `kind` on the selected tower place and pays for it; null without a place
    // or without the money.
    mlTower* createTower(const std::string& kind);
    // The same on tower place `place` of the level; null for a taken or unknown place.
    mlTower* createTowerOnPlace(const std::string& kind, int place);
    // Raises the tower one level when the player can pay.
    void upgradeTower(mlTower* tower);
    // Sells the tower: its refund, and the tower place back.
    void removeTower(mlTower* tower);

    const std::vector<mlCreep*>& getCreeps() const { return m_creeps; }
    const std::vector<mlTower*>& getTowers() const { return m_towers; }
    const std::vector<mlBullet*>& getBullets() const { return m_bullets; }
    const std::vector<mlObject*>& getRemovedObjects() const { return m_removedObjects; }

    // Creeps `base` may attack now, in creep-list order.
    void getAvailableTargets(std::vector<mlCreep*>& out, const mlObject* base) const;
    // Creeps whose position lies within `radius` of `point`.
    void getCreepsInArea(std::vector<mlCreep*>& out, const Point& point, float radius) const;
    bool checkAvailableTarget(const mlObject* target, const mlObject* base) const;

    // Damage bookkeeping by the damager's kind name.
    void onDamage(mlObject* target, mlObject* damager, float damage);
    const std::map<std::string, float>& getDamageByKind() const { return m_damageByKind; }

    // From the wave generator.
    void onPredelayWave(const WaveInfo& wave);
    void onStartWave(const WaveInfo& wave);
    void onFinishWave();
    void onFinishWaves();
    // Rates the level, stores a win and opens the results window; only the first call counts.
    void onFinishGame();

    // Tutorial. Shows the level's step for the event, once per level load, with the event's side
    // effects; true when a step was shown.
    bool dispatchEvent(const std::string& name);
    // A step has closed (null: none): the build-menu lock of the first level, then the next step.
    void tutorialDidClosed(ITutorialManager::IStep* step);
    // The player's actions that close the open step.
    void tut_onSelectTowerPlace(platform::Node* place);
    void tut_onBuildTower(mlTower* tower);
    void tut_onSelectTower(mlTower* tower);
    void tut_onUpgradeTower(mlTower* tower);
    // After every kill, with the money counter: 150 or more raises "collectgold150".
    void tut_onColectMoney(int money);
    // The level's tutorial steps; null when the game runs without tutorial.
    ITutorialManager* getTutorialManager();
    // True while a tutorial step holds the waves back (before they start, or paused).
    bool isWavesHeldByTutorial() const { return m_tutorialHold != TutorialHold::none; }
    static bool isTower(const mlObject* unit) { return unit && unit->getTag() == kTagTower; }
    static bool isBullet(const mlObject* unit) { return unit && unit->getTag() == kTagBullet; }
    static bool isCreep(const mlObject* unit) { return unit && unit->getTag() == kTagCreep; }

    // Where a new creep walks: its route position among the routes of its layer's kind and its
    // lane.
    struct Walk {
        int position = 0;
        RouteSubType lane = RouteSubType::main;
    };
    // The walk of a new creep of kind `name` and `layer` whose wave entry gives `routePosition`
    // (-1: any route of its kind) and `lane` (random: any lane): what the entry leaves open is
    // dealt over the wave (RouteDealer), the position is wrapped among the routes of its kind.
    Walk dealWalk(const std::string& name, UnitLayer layer, int routePosition, RouteSubType lane);
    // A copy of lane `lane` (main, left or right) of the route at `routePosition` among the routes
    // of the kind for `layer` (wrapping around).
    Route getLaneRoute(UnitLayer layer, int routePosition, RouteSubType lane) const;
    // The number of routes creeps of `layer` walk (fly routes for the air, the others for the
    // ground).
    unsigned getRoutesCount(UnitLayer layer) const;

    // Level-file readers. Coordinates are multiplied by DesignScale.
    static bool readLevelFile(const std::string& name, LevelFile& file);
    // The same from the file's text.
    static bool readLevelText(const std::string& text, LevelFile& file);
    static void loadRoutes(std::map<int, TripleRoute>& routes, const pugi::xml_node& node);
    static void loadRoute(Route& points, const pugi::xml_node& node);
    static void loadTowerPlaces(std::vector<Point>& places, const pugi::xml_node& node);

    const StatisticsInitParams& getResults() const { return m_results; }
    bool isWavesFinished() const { return m_wavesFinished; }
    bool isGameFinished() const { return m_gameFinished; }
    int getStarThreshold(int stars) const { return stars == 1 ? m_star1 : stars == 2 ? m_star2 : m_star3; }

    // Registers every creep and tower kind with the unit factory (a second call changes nothing).
    static void registerUnitClasses();

private:
    // The build or upgrade undo can take back: the tower, what it cost, when, and its hits then.
    struct LastBuild {
        mlTower* tower = nullptr;
        bool built = false;   // else an upgrade
        unsigned cost = 0;
        double time = 0;
        unsigned hits = 0;
    };
    // GameBoardCommands.cpp
    bool refuse(std::string* why, const std::string& reason) const;
    bool build(const BattleCommand& c, std::string* why);
    bool upgrade(const BattleCommand& c, std::string* why);
    bool sell(const BattleCommand& c, std::string* why);
    bool select(const BattleCommand& c, std::string* why);
    bool callWave(std::string* why);
    bool undo(std::string* why);
    // Builds, pays and takes the place (`placeNode`, the scene's, may be null; `place` -1 when the
    // position is none of the level's places).
    mlTower* buildTower(const std::string& kind, const Point& position, platform::Node* placeNode, int place);
    // Where the wave enters: the start of the first route it takes.
    Point nextWaveEntry(const WaveInfo& wave) const;
    // Locks a kind out of building (and the build menu) or lets it in again.
    void excludeTower(const std::string& kind, bool excluded);
    // A tower's place is free again (sold or undone): the scene shows the place.
    void freePlace(mlTower* tower);

    // What holds the waves back while a step is open: the "startgame" step before they ever
    // started, or a step that paused them.
    enum class TutorialHold { none, notStarted, paused };
    // The waves start (a tutorial's "startgame" or "startwave"): the generator and the outcries.
    void startWaves();
    // The chain of steps that was to let the waves go has ended early: they go now.
    void releaseWavesHeldByTutorial();
    // The routes of the wave's kind and, per route, the distinct creep names that enter there.
    void collectWaveRoutes(const WaveInfo& wave, std::vector<const TripleRoute*>& routes,
                           std::vector<std::vector<std::string>>& names) const;

    std::vector<mlCreep*> m_creeps;
    std::vector<mlTower*> m_towers;
    std::vector<mlBullet*> m_bullets;
    // The live creeps by where they stand, for the range queries.
    CreepGrid m_creepGrid;
    // The lists as a frame's update found them; kept so that their room is reused.
    std::vector<mlBullet*> m_frameBullets;
    std::vector<mlTower*> m_frameTowers;
    std::vector<mlCreep*> m_frameCreeps;
    std::vector<mlObject*> m_removedObjects;
    std::map<std::string, float> m_damageByKind;
    std::vector<TripleRoute> m_routes;
    // Deals the open routes and lanes of each wave from the game stream.
    RouteDealer m_dealer;
    StatisticsInitParams m_results;
    int m_levelIndex = -1;
    long m_seed = 0;
    Difficulty::Level m_difficulty = Difficulty::normal;
    bool m_creepsEntered = false;
    bool m_wavesFinished = false;
    bool m_gameFinished = false;
    int m_star1 = 1;
    int m_star2 = 1;
    int m_star3 = 1;
    std::unique_ptr<ITutorialManager> m_tutorial;
    TutorialHold m_tutorialHold = TutorialHold::none;

    std::vector<Point> m_places;
    std::vector<mlTower*> m_placeTowers;        // by place, null: free
    std::vector<std::string> m_excludedTowers;  // the level's and the tutorial's
    std::function<void(const BattleCommand&)> m_commandObserver;
    LastBuild m_lastBuild;
    double m_time = 0;
    int m_speed = 1;
    int m_earlyBonus = 0;
    bool m_started = false;
    bool m_paused = false;
};

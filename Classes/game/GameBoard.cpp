/*
 * Runs a battle from loading a level to rating it. loadLevel fills routes, tower places and
 * scores, startGame lets the wave generator go, and update drives generator, projectiles, towers
 * and creeps in that order. removeCreep settles each creep's money or health and, with the
 * generator's finish calls, decides when onFinishGame rates the level. The board holds one
 * reference on each unit it lists; a removed unit takes it along into m_removedObjects, and
 * clear() releases it. Rules run without a scene, as calls to it are guarded. clear() must precede
 * another loadLevel, which leaves units, clock, damage totals and finish flags alone.
 */
#include "game/GameBoard.h"
#include "support/Random.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "game/Car.h"
#include "game/DataCheck.h"
#include "game/IGameScene.h"
#include "game/Infantry.h"
#include "game/InfantrySecond.h"
#include "game/OutcryTimer.h"
#include "game/PlaneCreep.h"
#include "game/Rotorplan.h"
#include "game/Tank.h"
#include "game/WaveGenerator.h"
#include "game/mlBullet.h"
#include "game/mlCreep.h"
#include "game/mlCreepFactory.h"
#include "game/mlFactory.h"
#include "game/mlTower.h"
#include "game/mlTowersInfo.h"
#include "game/towers/FireGun.h"
#include "game/towers/Laser.h"
#include "game/towers/Nitrogen.h"
#include "game/towers/Tesla.h"
#include "game/towers/mlAckAck.h"
#include "game/towers/mlFlareGun.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ScoreCounter.h"
#include "support/UserData.h"

namespace {

constexpr int kZOrderCreepGround = 10;
constexpr int kZOrderCreepAir = 99998;
constexpr int kZOrderTower = 20;
// From this many creeps on, range queries go through the grid; a short list is walked.
constexpr size_t kGridQueryCreeps = 32;
// One killed creep in this many leaves a crystal.
constexpr long kCrystalChance = 150;

// The board does not own these three shared objects, so their state outlives a level unless it is
// reset by hand: clear() empties the generator and stops the outcries, while the scores keep their
// values until loadLevel sets them.
WaveGenerator* waves() { return mlSinglton<WaveGenerator>::shared(); }
OutcryTimer* outcries() { return mlSinglton<OutcryTimer>::shared(); }
ScoreCounter* scores() { return mlSinglton<ScoreCounter>::shared(); }

// What a killed creep sounds like: anything in the air comes down, a vehicle blows up, a soldier
// falls.
const std::string& killSound(const mlCreep& creep) {
    // The layer is tested before the body, so an aircraft whose body is equipment still gets the
    // air sound, although removeCreep shows the vehicle explosion for it.
    if (creep.getUnitLayer() == UnitLayer::air) return kSoundKillAir;
    return creep.getBodyType() == BodyType::equipment ? kSoundKillVehicle : kSoundKillGround;
}

}  // namespace

// The dealer draws from the game random stream, the one loadLevel restarts for each battle, so
// dealt routes and lanes depend on the battle's seed.
GameBoard::GameBoard() : m_dealer(Random::game()) {
    registerUnitClasses();
    mlSinglton<mlCreepFactory>::shared()->load(kPathCreepCatalogue);
    // The generator is shared and may still hold waves from earlier use, so a new board starts by
    // emptying it.
    waves()->clear();
    m_tutorial = ITutorialManager::make();
}

// createCreep and buildTower ask the factory for units by these names, so a new kind needs an
// entry here. Several kinds may share one class; the name set on the unit after it is built is
// what tells them apart later, for example in the damage totals.
void GameBoard::registerUnitClasses() {
    // Kind names join the factory here as their unit classes are written, in the order of the
    // registration table: the helicopters, infantry, cars, tanks and the plane, then the towers.
    mlFactory* factory = mlSinglton<mlFactory>::shared();
    for (const std::string& kind : {kCreepRotorplane0, kCreepRotorplane1, kCreepRotorplane2})
        factory->registerClass<Rotorplan>(kind);
    factory->registerClass<Infantry>(kCreepInfantry);
    for (const std::string& kind : {kCreepInfantrySecond, kCreepMarine, kCreepBeret})
        factory->registerClass<InfantrySecond>(kind);
    for (const std::string& kind : {kCreepCar0, kCreepCar1, kCreepCar2}) factory->registerClass<Car>(kind);
    for (const std::string& kind : {kCreepTank, kCreepTank0, kCreepTank1, kCreepTank2})
        factory->registerClass<Tank>(kind);
    factory->registerClass<PlaneCreep>(kCreepPlane);
    factory->registerClass<mlAckAck>(kTowerAckAck);
    factory->registerClass<mlFlareGun>(kTowerFlaregun);
    factory->registerClass<FireGun>(kTowerFiregun);
    factory->registerClass<Tesla>(kTowerTesla);
    factory->registerClass<Laser>(kTowerLaser);
    factory->registerClass<Nitrogen>(kTowerNitrogen);
}

// ---------------------------------------------------------------- level

// The level file itself is read in GameBoardLevelFile.cpp.

void GameBoard::loadLevel(int index) {
    // The index also decides where a win is stored and whether towers may be sold, besides naming
    // the file: index 3 reads the level prefix followed by "3.xml".
    m_levelIndex = index;
    // Every battle starts its own game random stream; the seed goes into the battle log.
    m_seed = Random::startBattle();
    m_difficulty = Difficulty::takeNextBattle();
    // Opens setDifficulty again; the first createCreep closes it.
    m_creepsEntered = false;
    LevelFile file;
    readLevelFile(kPathLevelPrefix + intToStr(index) + ".xml", file);
    m_star1 = file.star1;
    m_star2 = file.star2;
    m_star3 = file.star3;

    // Keyed by route number, so the routes come out in ascending number whatever their order in
    // the file.
    std::map<int, TripleRoute> routes;
    std::vector<Point> places;
    loadRoutes(routes, file.routes);
    loadTowerPlaces(places, file.towerplaces);
    waves()->load(file.waves);

    scores()->setMoney(kScoreMoney, file.startscore, false);
    scores()->setMoney(kScoreHealth, file.healths, false);

    IGameScene* scene = IGameScene::getInstance();
    if (scene) scene->loadLevel(index, file.level);

    // The order of this list gives route positions their meaning: dealWalk, getLaneRoute and
    // collectWaveRoutes all count along it within one kind. The routes are moved out of the map,
    // which must not be read for them afterwards.
    std::vector<TripleRoute> list;
    for (auto& entry : routes) list.push_back(std::move(entry.second));
    setCreepsRoutes(list);

    m_places = places;
    // One slot per place, with the same index as m_places. The two vectors must keep equal length,
    // since createTowerOnPlace checks its index against the places and then reads the slot.
    m_placeTowers.assign(places.size(), nullptr);
    m_excludedTowers.clear();
    split(m_excludedTowers, file.level.attribute("exclude").as_string(""));
    if (scene)
        for (const Point& place : places) scene->addTowerPlace(place);
    m_results.healthMax = file.healths;
    // Reset before the tutorial is loaded, so a hold left by an earlier step cannot keep the new
    // level's waves back.
    m_tutorialHold = TutorialHold::none;
    if (ITutorialManager* tutorial = getTutorialManager()) tutorial->load(file.tutorial);
}

namespace {

// Every layer other than air walks the normal routes.
RouteType routeKind(UnitLayer layer) { return layer == UnitLayer::air ? RouteType::fly : RouteType::normal; }

}  // namespace

// This count is the modulus for wrapping in dealWalk, so it has to filter routes by the same rule
// as getLaneRoute; otherwise a dealt position would pick a different route there.
unsigned GameBoard::getRoutesCount(UnitLayer layer) const {
    const RouteType kind = routeKind(layer);
    unsigned count = 0;
    for (const TripleRoute& r : m_routes)
        if (r.type == kind) ++count;
    return count;
}

// An explicit position wraps: 7 among 3 routes gives 7 % 3 = 1. With no route of the kind the
// position is 0, which avoids a division by zero here but still fails the assertion in
// getLaneRoute.
GameBoard::Walk GameBoard::dealWalk(const std::string& name, UnitLayer layer, int routePosition, RouteSubType lane) {
    const unsigned routes = getRoutesCount(layer);
    Walk walk;
    if (routePosition == -1)
        walk.position = m_dealer.dealRoute(name, routes);
    else
        walk.position = routes ? static_cast<int>(static_cast<unsigned>(routePosition) % routes) : 0;
    // The lane is dealt last because the dealer needs the route position already settled above.
    walk.lane = lane == RouteSubType::random ? m_dealer.dealLane(name, walk.position) : lane;
    return walk;
}

// The lane must be settled beforehand, normally by dealWalk: random trips an assertion here, since
// only main, left and right have points to copy.
Route GameBoard::getLaneRoute(UnitLayer layer, int routePosition, RouteSubType lane) const {
    const RouteType kind = routeKind(layer);
    std::vector<const TripleRoute*> routes;
    for (const TripleRoute& r : m_routes)
        if (r.type == kind) routes.push_back(&r);

    // With no matching route the index becomes 0, which the next assertion rejects because 0 is
    // not below a size of 0.
    int index = routes.empty() ? 0 : static_cast<int>(static_cast<unsigned>(routePosition) % routes.size());
    ML_ASSERT(index < (int)routes.size());
    ML_ASSERT(lane != RouteSubType::random);
    const TripleRoute& route = *routes[index];
    return lane == RouteSubType::main ? route.main : lane == RouteSubType::left ? route.left : route.right;
}

bool GameBoard::setDifficulty(Difficulty::Level level) {
    if (m_creepsEntered) return false;
    m_difficulty = level;
    return true;
}

// dispatchEvent returns true when a tutorial step was shown. Then the generator is paused instead
// of started, the outcries stay off, and the hold records that the waves have never begun, so
// releasing them has to mean a start and not just a resume.
void GameBoard::startGame() {
    m_started = true;
    IGameScene* scene = IGameScene::getInstance();
    if (!dispatchEvent(kTutorialStartGame)) {
        waves()->start();
        if (scene) scene->startGame();
        outcries()->set(15, 20);
        outcries()->start();
        return;
    }
    // The waves wait for the step to close (in the first level, for the step that starts them).
    if (scene) scene->startGame();
    waves()->pause();
    m_tutorialHold = TutorialHold::notStarted;
}

// ---------------------------------------------------------------- frame

void GameBoard::update(float dt) {
    // The lists as they are when the frame begins: units made during the frame get their first
    // update in the next one, and a unit removed during the frame still gets this one (it is kept
    // alive in the removed objects).
    m_frameBullets = m_bullets;
    // These copies hold plain pointers and take no references. Units removed in mid-frame survive
    // through m_removedObjects, so clear() must not run inside update: it would release units the
    // loops have yet to reach.
    m_frameTowers = m_towers;
    m_frameCreeps = m_creeps;
    // The wave generator's frame comes first; the creeps it releases start moving next frame.
    m_time += dt;
    waves()->update(dt);
    for (mlBullet* bullet : m_frameBullets) {
        // The extra reference keeps the bullet alive until its own update has returned, even if it
        // removes itself on the way.
        bullet->retain();
        bullet->update(dt);
        bullet->release();
    }
    // Towers run after the projectiles and before the creeps, so they aim at positions the creeps
    // reached in the previous frame.
    for (mlTower* tower : m_frameTowers) tower->update(dt);
    // Thousands of creeps lie scattered in memory: the ones a few turns ahead are asked for early,
    // their own lines first and then, once those are at hand, the parts they move.
    const size_t creeps = m_frameCreeps.size();
    for (size_t i = 0; i < creeps; ++i) {
        // At turn 0 of 10 creeps, creep 4 is fetched in steps of 64 bytes and creep 2 is asked for
        // its parts. Finding those parts means reading creep 2 itself, hence the shorter distance.
        // The bounds keep both look-aheads inside the list, and the fetches are only hints that
        // change no result.
        if (i + 4 < creeps) {
            const char* ahead = reinterpret_cast<const char*>(m_frameCreeps[i + 4]);
            for (size_t at = 0; at < sizeof(mlCreep); at += 64) __builtin_prefetch(ahead + at);
        }
        if (i + 2 < creeps) m_frameCreeps[i + 2]->prefetchParts();
        m_frameCreeps[i]->update(dt);
    }
}

// Seed, difficulty and the creeps-entered flag are left as they are, since loadLevel sets all
// three.
void GameBoard::clear() {
    outcries()->stop();
    // Leaving the parent first: the board's reference may be the last one.
    for (mlTower* tower : m_towers) {
        tower->removeFromParent();
        tower->release();
    }
    for (mlCreep* creep : m_creeps) {
        creep->removeFromParent();
        creep->release();
    }
    for (mlBullet* bullet : m_bullets) {
        bullet->removeFromParent();
        bullet->release();
    }
    // Removed units still carry the reference taken when they joined their list. A unit is in
    // either its live list or this one, never both, so each gets exactly one release from the
    // board.
    for (mlObject* unit : m_removedObjects) unit->release();
    m_creepGrid.clear();
    m_towers.clear();
    m_creeps.clear();
    m_bullets.clear();
    m_removedObjects.clear();
    m_routes.clear();
    // Forgets what was dealt for the last wave, so nothing carries over into the next battle.
    m_dealer.startWave();
    waves()->clear();

    m_results = StatisticsInitParams();
    m_results.snapshotRect = platform::Rect(0, 0, designWidth(), designHeight());

    // With -1 a finished game is rated but nothing is stored in the user data.
    m_levelIndex = -1;
    m_wavesFinished = false;
    m_gameFinished = false;
    m_star1 = m_star2 = m_star3 = 1;
    m_damageByKind.clear();
    m_tutorialHold = TutorialHold::none;
    m_places.clear();
    m_placeTowers.clear();
    m_excludedTowers.clear();
    m_lastBuild = LastBuild();
    m_time = 0;
    m_speed = 1;
    m_earlyBonus = 0;
    m_started = false;
    m_paused = false;

    if (IGameScene* scene = IGameScene::getInstance()) scene->clear();
}

// ---------------------------------------------------------------- units

mlCreep* GameBoard::createCreep(const std::string& name, RouteSubType lane, int routePosition) {
    // The creep catalogue supplies the directory while the unit factory supplies the object, so a
    // kind must be known to both.
    std::string directory = mlSinglton<mlCreepFactory>::shared()->getParam(name, "directory");
    mlCreep* creep = dynamic_cast<mlCreep*>(mlSinglton<mlFactory>::shared()->buildRaw(name));
    ML_ASSERT(creep);
    creep->setName(name);
    creep->setTag(kTagCreep);
    creep->init(directory);
    if (IGameScene* scene = IGameScene::getInstance())
        scene->addObject(creep, creep->getUnitLayer() == UnitLayer::ground ? kZOrderCreepGround : kZOrderCreepAir);
    // start chooses the walk, so it comes before the creep enters the grid, which files creeps by
    // where they stand.
    creep->start(lane, routePosition);
    m_creepsEntered = true;
    m_creeps.push_back(creep);
    m_creepGrid.add(creep);
    // The board's own reference; it passes to m_removedObjects on removal and is dropped in
    // clear().
    creep->retain();
    if (IGameScene* scene = IGameScene::getInstance()) scene->creepEntered(creep);
    return creep;
}

// A creep that is no longer listed is not paid for or charged twice, but the checks at the end
// still run. The unit stays allocated after this call, so callers may finish their own work with
// it.
void GameBoard::removeCreep(mlCreep* creep) {
    IGameScene* scene = IGameScene::getInstance();
    auto i = std::find(m_creeps.begin(), m_creeps.end(), creep);
    if (i != m_creeps.end()) {
        creep->stopAllLoopedSounds();
        m_creeps.erase(i);
        m_creepGrid.remove(creep);
        m_removedObjects.push_back(creep);

        // Removed creeps stay allocated, so a tower or shot would otherwise go on aiming at one
        // that has left play.
        for (mlTower* tower : m_towers)
            if (tower->getTarget() == creep) tower->setTarget(nullptr);
        for (mlBullet* bullet : m_bullets)
            if (bullet->getTarget() == creep) bullet->setTarget(nullptr);

        // Remaining health is what separates the two ways out: above 0 the creep arrived, at 0 or
        // below it was killed. Taking a living creep off the field by this method therefore costs
        // the player health.
        if (creep->getHealthCurrent() > 0) {
            // It walked its whole route: one health lost, nothing paid.
            scores()->subMoney(kScoreHealth, 1, false);
            if (scene) scene->updateScoresCounter();
            mlSinglton<AudioEngine>::shared()->playEffect(kSoundGameBaseHit);
        } else {
            unsigned cost = creep->getCost();
            Point position = creep->getPosition();
            // The cost is capped at INT_MAX before the cast, because a larger unsigned value could
            // turn negative and take money away.
            scores()->addMoney(kScoreMoney, static_cast<int>(std::min<unsigned>(cost, INT_MAX)), false);
            if (scene) scene->createAddMoneyNode(cost, position);
            // Drawn once for each kill, with or without a scene, so the game stream advances
            // equally in both cases. Adding or skipping a draw here would shift every later random
            // choice of the battle.
            if (Random::game().next() % kCrystalChance == 0) {
                scores()->addMoney(kScoreCrystals, 1, true);
                if (scene) scene->createAddCrystalNode(1, position);
                m_results.crystals += 1;
            }
            m_results.scored = saturatedAdd(m_results.scored, cost);
            mlSinglton<AudioEngine>::shared()->playEffect(killSound(*creep));
            if (scene) {
                if (creep->getBodyType() == BodyType::equipment) {
                    scene->createExplosion(position);
                    scene->createFragments(position);
                    scene->createExplosionSpot(position);
                } else {
                    scene->createCloud(position);
                }
            }
            tut_onColectMoney(scores()->getMoney(kScoreMoney));
        }
        creep->onRemoveFromParent();
        if (scene) scene->removeObject(creep);
    }
    // A tutorial step that holds the waves keeps them held when the field clears.
    if (m_creeps.empty() && m_tutorialHold == TutorialHold::none) waves()->resume();
    // Health below 1 ends the game at once, even with creeps on the field. Otherwise both
    // conditions are needed: an empty field alone may just be the gap between two waves.
    if (scores()->getMoney(kScoreHealth) < 1 || (m_creeps.empty() && m_wavesFinished)) onFinishGame();
}

void GameBoard::addBullet(mlBullet* bullet) {
    // A bullet listed twice would be updated twice a frame and, as removeBullet erases a single
    // entry, would stay in play after its removal.
    ML_ASSERT(std::find(m_bullets.begin(), m_bullets.end(), bullet) == m_bullets.end());
    bullet->setTag(kTagBullet);
    m_bullets.push_back(bullet);
    bullet->retain();
}

void GameBoard::removeBullet(mlBullet* bullet) {
    auto i = std::find(m_bullets.begin(), m_bullets.end(), bullet);
    // A second removal stops here; without this the bullet would enter m_removedObjects twice and
    // be released once too often in clear().
    if (i == m_bullets.end()) return;
    bullet->stopAllLoopedSounds();
    m_removedObjects.push_back(bullet);
    m_bullets.erase(i);
    bullet->onRemoveFromParent();
    if (IGameScene* scene = IGameScene::getInstance()) scene->removeObject(bullet);
}

mlTower* GameBoard::createTower(const std::string& kind) {
    IGameScene* scene = IGameScene::getInstance();
    platform::Node* place = scene ? scene->getSelectedTowerPlaces() : nullptr;
    if (!place) {
        platform::Log::print("createTower: no tower place is selected");
        return nullptr;
    }
    // The index is looked up from the node's position and may be -1; the tower is then built
    // without being entered in m_placeTowers.
    return buildTower(kind, place->getPosition(), place, getPlaceIndex(place->getPosition()));
}

mlTower* GameBoard::createTowerOnPlace(const std::string& kind, int place) {
    if (place < 0 || size_t(place) >= m_places.size() || m_placeTowers[size_t(place)]) return nullptr;
    IGameScene* scene = IGameScene::getInstance();
    const Point& at = m_places[size_t(place)];
    return buildTower(kind, at, scene ? scene->getTowerPlaceAt(at) : nullptr, place);
}

// The money is checked first and taken only once the tower has been initialised, so a refusal
// returns null with nothing changed but a sound played.
mlTower* GameBoard::buildTower(const std::string& kind, const Point& position, platform::Node* placeNode, int place) {
    IGameScene* scene = IGameScene::getInstance();
    const mlTowersInfo* catalogue = mlSinglton<mlTowersInfo>::shared();
    std::string images = catalogue->getDirectoryImage(kind);
    std::string ini = catalogue->getDirectoryIni(kind);
    unsigned cost = catalogue->getCost(kind, 1);

    int money = scores()->getMoney(kScoreMoney);
    AudioEngine* audio = mlSinglton<AudioEngine>::shared();
    if (!mlTowersInfo::pays(money, cost)) {
        audio->playEffect(kSoundGameTowerBuyCancel);
        return nullptr;
    }
    audio->playEffect(kSoundGameTowerBuy);

    mlTower* tower = dynamic_cast<mlTower*>(mlSinglton<mlFactory>::shared()->buildRaw(kind));
    ML_ASSERT(tower);
    tower->retain();
    tower->setName(kind);
    tower->setPosition(position);
    bool initialized = tower->init(images, ini);
    ML_ASSERT(initialized);

    scores()->subMoney(kScoreMoney, static_cast<int>(cost), false);
    if (scene) scene->createSubMoneyNode(cost, position);

    tower->setTag(kTagTower);
    m_towers.push_back(tower);
    if (scene) scene->addObject(tower, kZOrderTower);
    tower->start();
    m_results.spent = saturatedAdd(m_results.spent, cost);
    if (place >= 0 && size_t(place) < m_placeTowers.size()) m_placeTowers[size_t(place)] = tower;
    // The hit count is stored as it stands now, so that undo can later tell whether the tower has
    // hit anything since.
    m_lastBuild = LastBuild{tower, true, cost, m_time, tower->getHits()};

    if (scene && placeNode) scene->eraseTowerPlace(placeNode);
    tut_onBuildTower(tower);
    return tower;
}

void GameBoard::upgradeTower(mlTower* tower) {
    if (!tower) return;
    unsigned cost = 0;
    // The tower decides whether it can rise and reports the price through cost. On failure nothing
    // is booked, and the previous build or upgrade stays the one undo refers to.
    if (!tower->upgrade(cost)) return;
    m_results.spent = saturatedAdd(m_results.spent, cost);
    m_lastBuild = LastBuild{tower, false, cost, m_time, tower->getHits()};
    tut_onUpgradeTower(tower);
}

void GameBoard::removeTower(mlTower* tower) {
    auto i = std::find(m_towers.begin(), m_towers.end(), tower);
    if (i == m_towers.end()) return;
    // The refund depends on the level reached, not on the sum paid. m_results.spent is not lowered
    // by a sale.
    unsigned price = mlSinglton<mlTowersInfo>::shared()->getSellCost(tower->getName(), static_cast<unsigned>(tower->getLevel()));

    scores()->addMoney(kScoreMoney, static_cast<int>(price), false);
    if (IGameScene* scene = IGameScene::getInstance()) {
        scene->updateScoresCounter();
        scene->createAddMoneyNode(price, tower->getPosition());
    }
    freePlace(tower);
}

void GameBoard::freePlace(mlTower* tower) {
    auto i = std::find(m_towers.begin(), m_towers.end(), tower);
    // Makes a repeated call harmless: a tower pushed to m_removedObjects twice would be released
    // twice.
    if (i == m_towers.end()) return;
    m_towers.erase(i);
    tower->stopAllLoopedSounds();
    tower->onRemoveFromParent();
    for (mlTower*& standing : m_placeTowers)
        if (standing == tower) standing = nullptr;
    // Undo must not reach for a tower that has already left its place.
    if (m_lastBuild.tower == tower) m_lastBuild = LastBuild();
    if (IGameScene* scene = IGameScene::getInstance()) {
        scene->addTowerPlace(tower->getPosition());
        scene->removeObject(tower);
    }
    // Shots in flight may still name it as their tower: it stays allocated until the board is
    // cleared.
    m_removedObjects.push_back(tower);
}

// ---------------------------------------------------------------- targets and damage

bool GameBoard::checkAvailableTarget(const mlObject* target, const mlObject* base) const {
    if (!target) return false;
    ML_ASSERT(base);
    bool ground = target->getUnitLayer() == UnitLayer::ground;
    if (ground && !base->getIsCanShootByNormalTarget()) return false;
    if (!ground && !base->getIsCanShootByFlyTarget()) return false;
    // Range runs from the base's centre to the edge of the target's body. With a damage radius of
    // 100 and a body radius of 10, a distance of 110 is still in range and 111 is not.
    float distance = target->getPosition().distance(base->getPosition());
    return distance - (base->getRadiusDamage() + target->getRadiusBody()) <= 0;
}

void GameBoard::getAvailableTargets(std::vector<mlCreep*>& out, const mlObject* base) const {
    out.clear();
    if (m_creeps.size() >= kGridQueryCreeps) {
        ML_ASSERT(base);
        // The grid searches by position alone, so the reach is widened by the largest body radius,
        // or a big creep touching the range from outside would be missed. The exact test then
        // drops the surplus. If the grid declines the query, the whole list is walked.
        const float reach = base->getRadiusDamage() + m_creepGrid.maxBodyRadius();
        auto available = [this, base](const mlCreep* creep) { return checkAvailableTarget(creep, base); };
        if (m_creepGrid.query(base->getPosition(), reach, out, available)) return;
    }
    for (mlCreep* creep : m_creeps)
        if (checkAvailableTarget(creep, base)) out.push_back(creep);
}

void GameBoard::getCreepsInArea(std::vector<mlCreep*>& out, const Point& point, float radius) const {
    out.clear();
    // Only the creep's centre counts here, unlike in checkAvailableTarget: body size is ignored,
    // both layers qualify, and a creep exactly on the radius is included.
    auto inArea = [&point, radius](const mlCreep* creep) { return creep->getPosition().distance(point) <= radius; };
    if (m_creeps.size() >= kGridQueryCreeps && m_creepGrid.query(point, radius, out, inArea)) return;
    for (mlCreep* creep : m_creeps)
        if (inArea(creep)) out.push_back(creep);
}

void GameBoard::onDamage(mlObject* target, mlObject* damager, float damage) {
    // The tower whose shot hit: undoing its build or upgrade is refused from now on.
    mlTower* tower = isTower(damager) ? static_cast<mlTower*>(damager)
                     : isBullet(damager) ? static_cast<mlBullet*>(damager)->getParentTower()
                                         : nullptr;
    if (tower) tower->countHit();
    if (!damager || damager->getName().empty()) return;
    // Totals go under the damager's own name, which for a shot is the bullet's name and not its
    // tower's. A new name starts from 0.
    m_damageByKind[damager->getName()] += damage;
}

// ---------------------------------------------------------------- waves

void GameBoard::collectWaveRoutes(const WaveInfo& wave, std::vector<const TripleRoute*>& routes,
                                  std::vector<std::vector<std::string>>& names) const {
    for (const TripleRoute& r : m_routes)
        if (wave.type == RouteType::mix || r.type == wave.type) routes.push_back(&r);
    // names runs parallel to routes, one list per route. routes is appended to and not cleared, so
    // callers pass it empty; its pointers lead into m_routes and hold only until the routes are
    // replaced.
    names.assign(routes.size(), {});

    // A creep enters by the route at its position among the routes of its own kind, as the route
    // choice of a new creep does; kAnyRoute may be any of them.
    const mlCreepFactory* catalogue = mlSinglton<mlCreepFactory>::shared();
    for (size_t e = 0; e < wave.creeps.size(); ++e) {
        const std::string& name = wave.creeps[e];
        RouteType kind = catalogue->getParam(name, "unitlayer") == "fly" ? RouteType::fly : RouteType::normal;
        std::vector<const TripleRoute*> ofKind;
        for (const TripleRoute& r : m_routes)
            if (r.type == kind) ofKind.push_back(&r);
        if (ofKind.empty()) continue;
        uint32_t position = wave.routeIndexes[e];
        for (size_t k = 0; k < ofKind.size(); ++k) {
            // Position 4 among 3 routes of the kind matches only k = 1, since 4 % 3 = 1, while
            // kAnyRoute matches every k and puts the name on all of them.
            if (position != WaveInfo::kAnyRoute && position % ofKind.size() != k) continue;
            auto shown = std::find(routes.begin(), routes.end(), ofKind[k]);
            // A creep whose route kind is not part of this wave's type gets no entry.
            if (shown == routes.end()) continue;
            std::vector<std::string>& list = names[shown - routes.begin()];
            if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
        }
    }
}

void GameBoard::onPredelayWave(const WaveInfo& wave) {
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) return;
    std::vector<const TripleRoute*> routes;
    std::vector<std::vector<std::string>> names;
    collectWaveRoutes(wave, routes, names);
    // Each route of the wave's type gets markers, but an icon only when some creep enters there.
    for (const TripleRoute* r : routes) scene->createRoutesMarkers(r->main, r->type);
    for (size_t i = 0; i < routes.size(); ++i)
        if (!names[i].empty()) scene->createIconForWave(routes[i]->main, routes[i]->type, names[i]);
}

void GameBoard::onStartWave(const WaveInfo& wave) {
    // Dealing starts afresh with each wave, so it has to happen before the wave's first creep asks
    // for a walk.
    m_dealer.startWave();
    if (!wave.creeps.empty() && wave.creeps.front() == kCreepRotorplane1) dispatchEvent(kTutorialWaveRotorplanes);
    if (IGameScene* scene = IGameScene::getInstance()) scene->removeIconsForWave();
}

void GameBoard::onFinishWave() {
    // The next wave waits for an empty field: removeCreep resumes the generator when the last
    // creep goes.
    waves()->pause();
    // Creeps that were all gone before their wave ended leave nobody to resume the generator.
    if (m_creeps.empty()) waves()->resume();
}

void GameBoard::onFinishWaves() {
    m_wavesFinished = true;
    // The last creep may have gone before the generator reported the end.
    if (m_creeps.empty()) onFinishGame();
}

// Going from 1 star to 3 pays 3 + 6 = 9, and repeating 3 stars pays 0. A negative earlier best
// counts as 0, and stars above 3 are capped, which keeps the index inside the table.
int GameBoard::starCrystals(int before, int stars) {
    int crystals = 0;
    for (int star = std::max(before, 0) + 1; star <= std::min(stars, 3); ++star) crystals += kStarCrystals[star - 1];
    return crystals;
}

void GameBoard::onFinishGame() {
    if (m_gameFinished) return;
    // Set before anything else, because removeCreep and onFinishWaves can both find the level
    // finished and the reward must be paid once.
    m_gameFinished = true;

    std::vector<std::pair<std::string, float>> damage(m_damageByKind.begin(), m_damageByKind.end());
    std::stable_sort(damage.begin(), damage.end(),
                     [](const std::pair<std::string, float>& a, const std::pair<std::string, float>& b) {
                         return a.second < b.second;
                     });

    int health = scores()->getMoney(kScoreHealth);
    m_results.health = health;
    // The sort is ascending, so the last entry did the most damage. The map yields names in order
    // and the sort is stable, so among equal totals the last name wins.
    if (!damage.empty()) m_results.towerName = damage.back().first;
    int stars = 0;
    // Later tests override earlier ones, which relies on rising thresholds: with 1, 10 and 20, a
    // health of 12 passes the first two and gives 2 stars.
    if (health >= m_star1) stars = 1;
    if (health >= m_star2) stars = 2;
    if (health >= m_star3) stars = 3;
    m_results.stars = stars;

    if (health < 1) {
        dispatchEvent(kTutorialFailedGame);
    } else {
        if (m_levelIndex >= 0) {
            // Stars the location never gave before pay crystals, once; a battle played back
            // (nothing stored) pays none.
            const int before = UserData::level_getScoresByIndex(m_levelIndex);
            UserData::level_complite(static_cast<unsigned>(m_levelIndex));
            // Must stay after the reading of before; otherwise the new stars could count as
            // already given and pay nothing.
            UserData::level_setScoresByIndex(m_levelIndex, stars);
            if (m_difficulty == Difficulty::veteran) UserData::level_setVeteranStars(m_levelIndex, stars);
            m_results.starCrystals = UserData::isStoring() ? starCrystals(before, stars) : 0;
            if (m_results.starCrystals > 0) scores()->addMoney(kScoreCrystals, m_results.starCrystals, true);
        }
        dispatchEvent(kTutorialFinishGame);
    }
    // The window receives a pointer to the board's own results, whose contents clear() resets.
    if (IGameScene* scene = IGameScene::getInstance()) scene->openStatisticWindow(&m_results);
}

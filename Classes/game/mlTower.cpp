/*
 * Loads a tower's values level by level from its file, then each frame picks a target, turns
 * towards it and fires when aimed and reloaded. init() and upgrade() both go through load(), which
 * sets the values afresh and applies the garage bonus on top. start() needs a scene and the
 * tower's final position, since it places the range circle and the rank mark there. The target
 * chosen in updateTarget() feeds the wanted direction, and the base class does the actual turning.
 */
#include "game/mlTower.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>

#include <pugixml.hpp>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlCreep.h"
#include "game/mlTowersInfo.h"
#include "platform/ActionEase.h"
#include "platform/EaseBackOut.h"
#include "platform/ScaleTo.h"
#include "platform/SpriteFrame.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/ScoreCounter.h"
#include "support/UserData.h"
#include "support/resources.h"

namespace {

// The range circle's opening and closing, stopped when the flag changes again half-way.
constexpr int kTagRadarScale = 0x7a01;
// Degrees a second the range circle spins.
constexpr float kRadarSpin = 60.f;
constexpr float kRadarPopTime = 0.2f;

// The root element of the tower file (from the catalogue's memory), or an empty node when the file
// cannot be read. `file` keeps the document alive while its nodes are in use.
pugi::xml_node openTowerFile(const std::string& path, std::shared_ptr<const pugi::xml_document>& file) {
    file = mlTowersInfo::shared()->towerFile(path);
    if (!file) {
        logfile::warning("tower file not read: %s", path.c_str());
        return pugi::xml_node();
    }
    return file->document_element();
}

// A number of the tower file; what is not a finite number reads as 0 (the file check names it).
float readFloat(const pugi::xml_node& level, const char* name) {
    // A missing element or attribute falls through pugixml's empty handles to 0 without a warning;
    // only a value such as nan or infinity is logged.
    const float value = level.child(name).attribute("value").as_float(0);
    if (std::isfinite(value)) return value;
    logfile::warning("tower file: %s/%s: value is not a finite number", level.name(), name);
    return 0.f;
}

// Absent or empty reads as true.
bool readFlag(const pugi::xml_node& level, const char* name) {
    // as_bool() alone would read a missing attribute as false, so absence is tested first; an
    // explicit "0" or "false" still gives false.
    pugi::xml_attribute value = level.child(name).attribute("value");
    if (!value || value.value()[0] == '\0') return true;
    return value.as_bool();
}

}  // namespace

void appearanceTowerPart(platform::Node* node) {
    if (!node) return;
    node->setScale(0.f);
    node->runAction(platform::EaseBackOut::create(platform::ScaleTo::create(0.2f, 1.0f)));
}

mlTower::mlTower() {
    m_radar = ImageManager::sprite(kPlistCreep + "radar.png");
    ML_ASSERT(m_radar);
}

mlTower::~mlTower() {
    // The scene may be on its way out: take the circle off directly.
    if (m_radar) m_radar->removeFromParent();
}

GameBoard* mlTower::board() {
    IGameScene* scene = IGameScene::getInstance();
    return scene ? scene->getGameBoard() : nullptr;
}

std::string mlTower::framePrefix() const { return kPlistTower + m_imageDirectory; }

// ---------------------------------------------------------------- set-up

bool mlTower::init(const std::string& imageDir, const std::string& iniDir) {
    // The square a tap selects the tower by.
    setContentSize(platform::Size(kTouchSize * DesignScale, kTouchSize * DesignScale));
    // Centres the touch square on the tower's position.
    setAnchorPoint(Point(0.5f, 0.5f));
    m_imageDirectory = imageDir;
    m_iniFile = iniDir;

    std::shared_ptr<const pugi::xml_document> file;
    const pugi::xml_node root = openTowerFile(m_iniFile, file);
    m_maxLevel = root.attribute("maxlevel").as_int(0);
    // The name has to be set before load(1), because loadLevelNode() looks the garage upgrade up
    // by it.
    setName(root.attribute("name").as_string());

    load(1);
    return true;
}

void mlTower::load(unsigned level) {
    std::shared_ptr<const pugi::xml_document> file;
    const pugi::xml_node node =
        openTowerFile(m_iniFile, file).child(("level" + intToStr(static_cast<int>(level))).c_str());

    setLevel(static_cast<int>(level));
    float delay = readFloat(node, "delayoneshoot");
    float radius = readFloat(node, "radiusdamage");
    float angleVelocity = readFloat(node, "anglevelocity");
    float damageRate = readFloat(node, "damagerate");
    bool ground = readFlag(node, "iscanshootbynormaltarget");
    bool air = readFlag(node, "iscanshootbyflytarget");

    setIsCanShootByNormalTarget(ground);
    setIsCanShootByFlyTarget(air);
    setDelayOneShoot(delay);
    setRadiusDamage(radius * DesignScale);
    setAngleVelocity(angleVelocity);
    setDamageRate(damageRate);

    // Runs after the range is set above, since the garage bonus multiplies that range.
    loadLevelNode(node);
    showRank();
}

void mlTower::showRank() {
    // The old mark goes first, so a reload never leaves two and a level below 3 ends with none.
    removeRank();
    IGameScene* scene = IGameScene::getInstance();
    if (!scene || m_level < 3) return;
    // A veteran reads from across the field whatever its kind: blue from level 3, gold at 5.
    platform::SpriteFrame* frame =
        ImageManager::shared()->spriteFrame(kPlistTower + (m_level >= 5 ? "rank5.png" : "rank3.png"));
    if (!frame) return;
    m_rankMark = platform::Sprite::createWithSpriteFrame(frame);
    m_rankMark->setPosition(getPosition());
    scene->addObject(m_rankMark.get(), kZRankMark);
}

void mlTower::removeRank() {
    if (!m_rankMark) return;
    if (IGameScene* scene = IGameScene::getInstance())
        scene->removeObject(m_rankMark.get());
    else
        m_rankMark->removeFromParent();
    m_rankMark = nullptr;
}

void mlTower::loadLevelNode(const pugi::xml_node& level) {
    effects().load(level.child("effects"));

    // The range and the effects were set afresh by this load, so the bonus never accumulates.
    int upgrade = UserData::tower_upgradeLevel(getName());
    if (upgrade >= 1) {
        // The garage stops at its top level; anything stored above it gets the top bonus.
        const mlTowersInfo::GarageBonus bonus = mlTowersInfo::shared()->garageBonus(upgrade);
        // For example, a file damage of 10 with a bonus of 1.2 gives 12, and loading the same
        // level again gives 12 once more, not 14.4.
        effects().damage *= bonus.damage;
        effects().fireRate *= bonus.fireRate;
        setRadiusDamage(getRadiusDamage() * bonus.radius);
    }
}

void mlTower::start() {
    // The first shot waits a full delay after the tower is placed.
    m_leftTimeToShoot = m_delayOneShoot;
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) platform::checkFailed(__FILE__, __LINE__, __func__, "GameGS::getInstance()");
    // A mark made by load() stands where the tower was at that time, so it is moved along.
    if (m_rankMark) m_rankMark->setPosition(getPosition());
    if (!m_radar) return;
    m_radar->removeFromParent();
    m_radar->setPosition(getPosition());
    scene->addObject(m_radar, kZRadar);
}

void mlTower::onRemoveFromParent() {
    removeRank();
    if (!m_radar) return;
    if (IGameScene* scene = IGameScene::getInstance())
        scene->removeObject(m_radar);
    else
        m_radar->removeFromParent();
    // With the pointer cleared, updateRadar(), start() and the destructor all skip the circle.
    m_radar = nullptr;
}

// ---------------------------------------------------------------- frame

void mlTower::update(float dt) {
    // Comes before the active test, so an inactive tower can still show and hide its range.
    updateRadar(dt);
    if (!m_isActive) return;
    m_timeNothing += dt;
    // Turns towards the direction wanted since the last frame; the aim set further down takes
    // effect on the next one.
    mlObject::update(dt);
    updateTarget();
    // Runs on below zero while there is no target, so a tower that has waited long enough fires as
    // soon as it is aimed.
    m_leftTimeToShoot -= dt;
    if (m_target) {
        m_timeNothing = 0;
        setDirection(getDirectionByVector(m_target->getPosition() - getPosition()));
        // The angle is taken from the actual rotation, not the wanted direction, so a reloaded
        // tower holds its fire until it has turned far enough. The delay then restarts in full,
        // whatever the overshoot.
        if (m_leftTimeToShoot <= 0 && m_target && getAngleToTarget(m_target) < kAimTolerance) {
            m_leftTimeToShoot = m_delayOneShoot;
            shoot();
        }
    }
    // An idle tower turns to where creeps will come into range. The timer restarts even when no
    // such point is found, so the routes are searched once per interval and not every frame.
    if (m_timeNothing > kIdleTurnTime) {
        m_timeNothing = 0;
        Point entry;
        if (findWatchPoint(entry)) setDirection(getDirectionByVector(entry - getPosition()));
    }
}

bool mlTower::findWatchPoint(Point& entry) const {
    GameBoard* b = board();
    if (!b) return false;
    float soonest = 0;
    bool found = false;
    for (const TripleRoute& route : b->getCreepsRoutes()) {
        const bool air = route.type == RouteType::fly;
        if (air ? !getIsCanShootByFlyTarget() : !getIsCanShootByNormalTarget()) continue;
        Point at;
        float walked = 0;
        // Among the routes this tower may shoot at, the one with the smallest walked value wins:
        // with 300 and 120 the second is taken. A tie keeps the earlier route, and without a hit
        // entry stays untouched.
        if (firstPointWithin(route.main, getPosition(), getRadiusDamage(), at, walked) && (!found || walked < soonest)) {
            entry = at;
            soonest = walked;
            found = true;
        }
    }
    return found;
}

void mlTower::updateRadar(float dt) {
    if (!m_radar) return;
    m_radar->setRotation(m_radar->getRotation() + kRadarSpin * dt);
    bool show = getDrawRadiusDamage();
    // The rest runs only on the frame the flag changes, so the pop is started once and not
    // restarted every frame.
    if (show == m_radar->isVisible()) return;
    m_radar->setVisible(show);
    m_radar->setScale(show ? 0.1f : 1.0f);
    float halfWidth = m_radar->getContentSize().width / 2;
    // The scale that makes the picture's half width equal the range: a picture 200 wide with a
    // range of 150 gives 150 / 100 = 1.5.
    float scale = halfWidth > 0 ? getRadiusDamage() / halfWidth : 0.f;
    if (!std::isfinite(scale)) scale = 0.f;
    m_radar->stopActionByTag(kTagRadarScale);
    platform::Action* pop =
        platform::EaseBackOut::create(platform::ScaleTo::create(kRadarPopTime, scale * (show ? 1.0f : 0.1f)));
    if (!pop) return;
    pop->setTag(kTagRadarScale);
    m_radar->runAction(pop);
}

void mlTower::updateTarget() {
    GameBoard* b = board();
    if (!b) return;
    // The modes other than first choose again every frame, so the target may change while the old
    // one is still in range. Mode first holds its creep until the board no longer accepts it, and
    // only then takes the front of a new list.
    if (m_targetMode != TargetMode::first) {
        b->getAvailableTargets(m_candidates, this);
        m_target = pickByMode(m_candidates);
        return;
    }
    if (m_target && !b->checkAvailableTarget(m_target, this)) m_target = nullptr;
    if (!m_target) {
        b->getAvailableTargets(m_candidates, this);
        if (!m_candidates.empty()) m_target = m_candidates.front();
    }
}

mlCreep* mlTower::pickByMode(const std::vector<mlCreep*>& list) const {
    if (list.empty()) return nullptr;
    mlCreep* best = list.front();
    // The list's order decides first and last. The comparisons are strict, so a tie keeps the
    // earlier creep: healths 40, 90, 90 give the second.
    for (mlCreep* c : list) {
        switch (m_targetMode) {
            case TargetMode::first: return best;
            case TargetMode::last: best = c; break;
            case TargetMode::strongest:
                if (c->getHealthCurrent() > best->getHealthCurrent()) best = c;
                break;
            case TargetMode::nearest:
                if ((c->getPosition() - getPosition()).lengthSquared() < (best->getPosition() - getPosition()).lengthSquared())
                    best = c;
                break;
        }
    }
    return best;
}

void mlTower::setTarget(mlCreep* target) {
    // The hook runs before the change, while m_target still holds the old creep, and not at all
    // when the target stays the same.
    if (target != m_target) on_change_target(m_target, target);
    m_target = target;
}

float mlTower::getAngleToTarget(const mlObject* object) const {
    Point a = (object->getPosition() - getPosition()).normalized();
    float r = getRotation() * kPi / 180.f;
    // Node rotation runs clockwise with y pointing up, hence the minus: a rotation of 90 gives (0,
    // -1), facing down.
    Point b(std::cos(r), -std::sin(r));
    return std::fabs(getAngle(a, b));
}

// ---------------------------------------------------------------- levels

bool mlTower::upgrade(unsigned& cost) {
    // The caller reads 0 at the top level, but the real price when the money falls short; both
    // return false and leave money and level as they were.
    cost = 0;
    if (m_level >= m_maxLevel) return false;
    cost = mlSinglton<mlTowersInfo>::shared()->getCost(getName(), static_cast<unsigned>(m_level + 1));

    ScoreCounter* scores = mlSinglton<ScoreCounter>::shared();
    int money = scores->getMoney(kScoreMoney);
    AudioEngine* audio = mlSinglton<AudioEngine>::shared();
    if (!mlTowersInfo::pays(money, cost)) {
        audio->playEffect(kSoundGameTowerUpgradeCancel);
        return false;
    }
    audio->playEffect(kSoundGameTowerUpgrade);
    scores->subMoney(kScoreMoney, static_cast<int>(cost), false);
    if (IGameScene* scene = IGameScene::getInstance()) scene->createSubMoneyNode(cost, getPosition());
    // Only reached once the price is paid. Going from level 2 to 3, this also brings up the first
    // rank mark.
    load(static_cast<unsigned>(m_level + 1));
    return true;
}

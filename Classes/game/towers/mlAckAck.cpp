/*
 * Assembles a gun tower from sprites that stand in the scene beside the tower, not under it: a
 * carriage made once by init and a turret that load replaces at each level. The flash and the
 * light are children of the turret, so they turn, move and disappear with it. Because the scene
 * holds the turret and the carriage, rotation and removal are passed on to them by hand.
 * updateTarget chooses the creep, createBullet builds a shot along the gun's angle, and on_shoot
 * adds sound, recoil and flash.
 */
#include "game/towers/mlAckAck.h"

#include <cmath>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlBullet.h"
#include "game/mlCreep.h"
#include "platform/CallFunc.h"
#include "platform/FadeTo.h"
#include "platform/MoveBy.h"
#include "platform/Sequence.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

constexpr float kFlashTime = 0.05f;
constexpr uint8_t kFlashOpacity = 128;

// Stopping the running actions first lets a quick second shot restart the fade, instead of two
// sequences pulling at one opacity. A full blink lasts 0.1 s: 0.05 s up to 128 of 255, 0.05 s back
// to 0.
void fadeFlash(platform::Node* part) {
    part->stopAllActions();
    part->runAction(platform::Sequence::create(
        {platform::FadeTo::create(kFlashTime, kFlashOpacity), platform::FadeTo::create(kFlashTime, 0)}));
}

}  // namespace

mlAckAck::~mlAckAck() {
    // Nothing of a destroyed gun stays on the field.
    if (m_turret) m_turret->removeFromParent();
    if (m_carriage) m_carriage->removeFromParent();
}

bool mlAckAck::init(const std::string& imageDir, const std::string& iniDir) {
    m_bulletImage = kPlistTower + imageDir + "bullet.png";
    m_carriage = ImageManager::sprite(kPlistTower + imageDir + "carriage.png");
    m_carriage->setPosition(getPosition());
    // The carriage has to exist before load runs, since load hands it to appearanceTowerPart.
    if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_carriage, kZCarriage);
    return SimpleTower::init(imageDir, iniDir);
}

void mlAckAck::load(unsigned level) {
    IGameScene* scene = IGameScene::getInstance();
    // The old turret goes before its replacement is made, and its flash and light go with it as
    // its children.
    if (m_turret) {
        if (scene)
            scene->removeObject(m_turret);
        else
            m_turret->removeFromParent();
        m_turret = nullptr;
    }
    SimpleTower::load(level);

    const std::string prefix = framePrefix();
    m_flash = ImageManager::sprite(prefix + "shoot.png");
    m_flash->setAnchorPoint(Point(0.25f, 0.5f));
    m_flash->setScale(0.5f);
    m_flash->setOpacity(0);
    // Levels 1 to 3 share one light picture, while the turret has one per level: level 3 takes
    // light123.png with turret3.png, level 4 takes light45.png with turret4.png.
    m_light = ImageManager::sprite(prefix + (level <= 3 ? "light123.png" : "light45.png"));
    m_light->setOpacity(0);
    m_turret = ImageManager::sprite(prefix + "turret" + intToStr(static_cast<int>(level)) + ".png");
    m_turret->setPosition(getPosition());
    // The new turret takes over the old one's aim.
    m_turret->setRotation(getRotation());

    // Children are placed from the turret's lower left corner, so half the size is its middle:
    // (30, 20) for a turret of 60 by 40.
    const platform::Size& size = m_turret->getContentSize();
    Point centre(size.width / 2, size.height / 2);
    m_flash->setPosition(centre);
    m_light->setPosition(centre);
    m_turret->addChild(m_flash, kZTurretParts);
    m_turret->addChild(m_light, kZTurretParts);
    if (scene) scene->addObject(m_turret, kZTurret);

    appearanceTowerPart(m_carriage);
    appearanceTowerPart(m_turret);
}

void mlAckAck::onRotate(float angle) {
    SimpleTower::onRotate(angle);
    if (m_turret) m_turret->setRotation(angle);
}

void mlAckAck::onRemoveFromParent() {
    SimpleTower::onRemoveFromParent();
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) return;
    if (m_turret) scene->removeObject(m_turret);
    if (m_carriage) scene->removeObject(m_carriage);
}

void mlAckAck::updateTarget() {
    GameBoard* b = board();
    if (!b) return;
    // A fresh choice every frame, over the creeps in range in list order.
    std::vector<mlCreep*>& list = candidates();
    b->getAvailableTargets(list, this);
    if (list.empty()) {
        // Clears the target of an earlier frame, so the gun does not hold on to a creep that has
        // left the range.
        setTarget(nullptr);
        return;
    }
    // The other modes return here with pickByMode's choice; the armour test at the end applies to
    // `first` alone.
    if (getTargetMode() != TargetMode::first) {
        setTarget(pickByMode(list));
        return;
    }
    mlCreep* best = list.front();
    for (mlCreep* c : list) {
        if (best->effects().armor > c->effects().armor)
            best = c;
        else if (best->getHealthCurrent() > c->getHealthCurrent())
            best = c;
    }
    // Armour takes all of a bullet that is not stronger than it: not worth a shot.
    if (best->effects().armor >= effects().damage) best = nullptr;
    setTarget(best);
}

// This gun has no cocking animation, so the state reports ready as soon as it is entered;
// relaxation does the same with the sleep event.
void mlAckAck::state_cocking_start() { m_machine.push_event(kEventReady); }

void mlAckAck::state_relaxation_start() { m_machine.push_event(kEventSleep); }

mlBullet* mlAckAck::createBullet(const Point& gunPosition, float angle) {
    mlBullet* bullet = mlBullet::create(m_bulletImage);
    bullet->setRotation(m_turret ? m_turret->getRotation() : angle);
    bullet->setRadiusDamage(kBulletReach * DesignScale);
    bullet->setDamage(getDamageRate());
    bullet->setCountTargetOnDamage(1);
    bullet->getBody()->setAnchorPoint(Point(0.f, 0.5f));
    bullet->setLifeAlways(false);
    bullet->setParentTower(this);
    bullet->effects().copyFrom(effects());
    bullet->setSoundOnDeath(kSoundTowerAckAckBulletHit);
    bullet->setName(getName());
    bullet->setLocalZOrder(kZBullet);

    // Angles are clockwise degrees with 0 pointing right, hence the minus on the sine. At 90
    // degrees c is 0 and s is 1, so a gun at (10, 0) gets its muzzle at (0, -10) and the bullet
    // flies straight down.
    float a = angle * kPi / 180.f;
    float c = std::cos(a), s = std::sin(a);
    // The barrel turned clockwise with the turret.
    Point muzzle(gunPosition.x * c + gunPosition.y * s, -gunPosition.x * s + gunPosition.y * c);
    bullet->setPosition(getPosition() + muzzle);

    // To the edge of the range in two volley periods, then gone.
    Point flight = Point(c, -s) * getRadiusDamage();
    // Speed follows from range and firing rate: a range of 300 with 0.5 s between shots gives 300
    // units in 1 s.
    bullet->runAction(platform::Sequence::create(
        {platform::MoveBy::create(2 * getDelayShots(), flight), platform::CallFunc::create([bullet] { bullet->death(); })}));
    return bullet;
}

void mlAckAck::on_shoot(int gunIndex) {
    mlSinglton<AudioEngine>::shared()->playEffect(kSoundTowerAckAckShoot);
    if (!m_turret) return;
    recoil(m_turret);
    const platform::Size& size = m_turret->getContentSize();
    // Gun positions count from the turret's middle, child positions from its corner, so half the
    // size is added: gun (20, 5) on a 60 by 40 turret puts the flash at (50, 25). The turret's own
    // rotation does the rest. gunIndex must be a valid index into m_guns; it is not checked here.
    m_flash->setPosition(m_guns[static_cast<size_t>(gunIndex)].position + Point(size.width / 2, size.height / 2));
    fadeFlash(m_flash);
    fadeFlash(m_light);
}

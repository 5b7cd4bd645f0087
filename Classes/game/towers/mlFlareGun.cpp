/*
 * Runs a gun tower that raises a launcher, fires homing rockets from it and lowers it again. The
 * state hooks start the launcher's animation, and the event queued behind that animation is what
 * tells the state machine to go on. createBullet() sets up a rocket at the right barrel and gives
 * it the tower's target; from there the rocket steers itself. Carriage and launcher are scene
 * objects of their own, while the dish is a child of the carriage and swings independently of the
 * aim.
 */
#include "game/towers/mlFlareGun.h"
#include "support/Random.h"

#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

#include "game/IGameScene.h"
#include "game/mlCreep.h"
#include "game/towers/Smoke.h"
#include "game/towers/mlRacket.h"
#include "platform/Animate.h"
#include "platform/CallFunc.h"
#include "platform/DelayTime.h"
#include "platform/RotateTo.h"
#include "platform/Sequence.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {
constexpr int kLauncherFrames = 8;
// Where the dish sits on the carriage, from its centre, design units before scaling.
constexpr float kDishOffsetX = 29.f;
constexpr float kDishSwing = 20.f;
constexpr float kDishTurnTime = 1.f;
constexpr float kDishMaxPause = 3.f;

float random01() { return Random::looks().fraction(); }
}  // namespace

mlFlareGun::~mlFlareGun() {
    // Nothing of a destroyed gun stays on the field or calls back into it.
    if (m_radar) m_radar->stopAllActions();
    if (m_launcher) {
        m_launcher->stopAllActions();
        m_launcher->removeFromParent();
    }
    if (m_carriage) m_carriage->removeFromParent();
}

bool mlFlareGun::init(const std::string& imageDir, const std::string& iniDir) {
    m_rocketImage = kPlistTower + imageDir + "racket.png";
    std::string carriage = kPlistTower + imageDir + "carriage.png";
    // Checked before anything is built, so a missing carriage frame leaves nothing behind on the
    // field.
    if (!ImageManager::shared()->spriteFrame(carriage)) return false;
    // Made before the shared init but added to the scene only after it succeeds: load() uses the
    // carriage without a null check, and a failed init must not leave it standing on the field.
    m_carriage = ImageManager::sprite(carriage);
    if (!SimpleTower::init(imageDir, iniDir)) return false;
    m_carriage->setPosition(getPosition());
    if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_carriage, kZCarriage);
    return true;
}

void mlFlareGun::loadLevelNode(const pugi::xml_node& level) {
    SimpleTower::loadLevelNode(level);
    // A missing child yields an empty node and that an empty attribute, so the chain needs no
    // checks in between. An absent value skips the assignment and keeps the earlier level's
    // duration.
    if (pugi::xml_attribute a = level.child("durationRelaxation").attribute("value")) m_durationRelaxation = a.as_float(0);
    if (pugi::xml_attribute a = level.child("durationCocking").attribute("value")) m_durationCocking = a.as_float(0);
}

void mlFlareGun::load(unsigned level) {
    SimpleTower::load(level);
    setIsActive(false);

    const std::string prefix = framePrefix();
    IGameScene* scene = IGameScene::getInstance();
    // Later loads reuse this sprite, so its place in the scene and its rotation carry over from
    // level to level.
    if (!m_launcher) {
        m_launcher = ImageManager::sprite(prefix + "anim" + intToStr(static_cast<int>(level)) + "_1.png");
        if (scene) scene->addObject(m_launcher, kZLauncher);
    }
    // An unfinished cocking or relaxing is dropped with its event.
    m_launcher->stopAllActions();
    m_launcher->setPosition(getPosition());
    // The launcher turns about a point left of its middle: on a sprite 100 wide the pivot lies 37
    // from the left edge.
    m_launcher->setAnchorPoint(Point(0.37f, 0.5f));

    // The old dish goes first, so a level without a dish frame shows none rather than the previous
    // level's.
    if (m_radar) {
        m_radar->removeFromParent();
        m_radar = nullptr;
    }
    std::string dish = prefix + "radar" + intToStr(static_cast<int>(level)) + ".png";
    if (ImageManager::shared()->spriteFrame(dish)) {
        m_radar = ImageManager::sprite(dish);
        const platform::Size& size = m_carriage->getContentSize();
        m_radar->setPosition(Point(size.width / 2, size.height / 2) + Point(kDishOffsetX, 0.f) * DesignScale);
        m_carriage->addChild(m_radar, kZDish);
        radarRotate();
    }

    afterLoad();
    appearanceTowerPart(m_carriage);
    appearanceTowerPart(m_launcher);
}

// Each round ends by calling this method again, which draws a new angle and pause; a repeated
// action would replay the same numbers. A draw of 0.75 gives (1.5 - 1) * 20 = 10 degrees, and a
// draw of 0.5 a pause of 1.5 s. The dish must exist when this is called.
void mlFlareGun::radarRotate() {
    ML_ASSERT(m_radar);
    float angle = (random01() * 2 - 1) * kDishSwing;
    float pause = random01() * kDishMaxPause;
    m_radar->runAction(platform::Sequence::create({platform::RotateTo::create(kDishTurnTime, -angle),
                                                   platform::DelayTime::create(pause),
                                                   platform::CallFunc::create([this] { radarRotate(); })}));
}

void mlFlareGun::onRotate(float angle) {
    SimpleTower::onRotate(angle);
    if (m_launcher) m_launcher->setRotation(angle);
}

void mlFlareGun::onRemoveFromParent() {
    SimpleTower::onRemoveFromParent();
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) return;
    if (m_launcher) scene->removeObject(m_launcher);
    if (m_carriage) scene->removeObject(m_carriage);
}

// Lowering uses the same frames with first and last swapped, 8 down to 1. The event sits at the
// end of the sequence, so it arrives only if the animation runs to its end; stopping the
// launcher's actions cancels it too.
void mlFlareGun::animateLauncher(bool raise, float duration, FiniteState::Tag event) {
    platform::Animation* animation = ImageManager::createAnimation(
        framePrefix() + "anim" + intToStr(getLevel()) + "_", raise ? 1 : kLauncherFrames, raise ? kLauncherFrames : 1,
        ".png", duration);
    platform::CallFunc* done = platform::CallFunc::create([this, event] { m_machine.push_event(event); });
    if (!m_launcher || !animation) {
        // Nothing to show: the launcher is ready (or at rest) at once.
        m_machine.push_event(event);
        return;
    }
    m_launcher->runAction(platform::Sequence::create({platform::Animate::create(animation), done}));
}

void mlFlareGun::state_cocking_start() {
    SimpleTower::state_cocking_start();
    mlSinglton<AudioEngine>::shared()->playEffect(kSoundTowerFlaregunCocking);
    animateLauncher(true, m_durationCocking, kEventReady);
}

void mlFlareGun::state_relaxation_start() {
    mlSinglton<AudioEngine>::shared()->playEffect(kSoundTowerFlaregunRelax);
    animateLauncher(false, m_durationRelaxation, kEventSleep);
}

// The rocket takes its heading from the tower's rotation, and the angle passed in is not used.
// Unlike the anti-aircraft gun's bullet it gets no movement action, only a speed, because it
// follows a route.
mlBullet* mlFlareGun::createBullet(const Point& gunPosition, float angle) {
    mlRacket* rocket = mlRacket::create(m_rocketImage);
    rocket->setRotation(getRotation());
    rocket->setMoveVelocity(kRocketSpeed * DesignScale);
    rocket->setRadiusDamage(kRocketReach * DesignScale);
    rocket->setDamage(getDamageRate());
    rocket->setCountTargetOnDamage(1);
    rocket->setLifeAlways(false);
    rocket->setParentTower(this);
    rocket->effects().copyFrom(effects());
    rocket->setSoundOnDeath(kSoundTowerFlaregunRacketHit);
    rocket->setName(getName());
    rocket->setLocalZOrder(kZRocket);

    // The launcher's barrels are measured with y pointing down.
    float a = getRotation() * kPi / 180.f;
    float c = std::cos(a), s = std::sin(a);
    // The first term goes along the barrel, the second across it. At 90 degrees c is 0 and s is 1,
    // so a barrel at (10, 4) ends up at (-4, -10) from the tower's centre.
    rocket->setPosition(getPosition() + Point(c, -s) * gunPosition.x + Point(-s, -c) * gunPosition.y);
    // Has to follow setPosition(), because the route starts from wherever the rocket is at this
    // moment.
    rocket->setForceTarget(getTarget());

    if (IGameScene* scene = IGameScene::getInstance())
        scene->addObject(Smoke::createSmoke(rocket, kSmokeSize * DesignScale), kZSmoke);
    return rocket;
}

void mlFlareGun::on_shoot(int gunIndex) { recoil(m_launcher); }

/*
 * Runs the frame loop of a gun tower: it turns the presence of a target into events, lets the
 * current state act, then has the machine process what was pushed. In the fire state that action
 * is shoot2, which spends ready barrels and asks for a reload when none is left. Charging runs a
 * delayed action on the tower that pushes the next event, and entering fire makes the barrels
 * ready again. Loading a level switches the tower off, reads the muzzles and timings, and restarts
 * the machine in idle.
 */
#include "game/towers/SimpleTower.h"

#include <cmath>

#include <pugixml.hpp>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlBullet.h"
#include "game/mlCreep.h"
#include "platform/CallFunc.h"
#include "platform/DelayTime.h"
#include "platform/EaseIn.h"
#include "platform/EaseOut.h"
#include "platform/MoveBy.h"
#include "platform/Sequence.h"
#include "support/DesignScale.h"

namespace {

// The pending end of a reload, dropped when a level load restarts the machine.
constexpr int kTagCharging = 0x7a02;
constexpr float kRecoilDistance = 8.f;
constexpr float kRecoilTime = 0.03f;
constexpr float kRecoilEaseRate = 2.f;

}  // namespace

void SimpleTower::StateFire::update(void* data) {
    if (m_tower) m_tower->shoot2();
}

SimpleTower::SimpleTower() {
    m_noTargetTimer.set(kNoTargetTime);
    // With a delay of zero, volleys wait for nothing until a level sets its own value.
    m_delayShots.set(0.f);
    buildMachine<StateFire>().setTower(this);
}

// ---------------------------------------------------------------- set-up

bool SimpleTower::init(const std::string& imageDir, const std::string& iniDir) {
    return mlTower::init(imageDir, iniDir);
}

void SimpleTower::load(unsigned level) {
    // update returns early while the tower is inactive, so no volley runs on a half-read list of
    // guns; afterLoad switches it on again.
    setIsActive(false);
    mlTower::load(level);
    afterLoad();
}

void SimpleTower::afterLoad() {
    setIsActive(true);
    // A reload left running would push its event into the freshly started machine.
    stopActionByTag(kTagCharging);
    m_machine.start(kStateIdle);
}

void SimpleTower::loadLevelNode(const pugi::xml_node& level) {
    mlTower::loadLevelNode(level);

    pugi::xml_attribute delay = level.child("delayshots").attribute("value");
    // Loading a level restarts the delay between volleys.
    m_delayShots.set(delay ? delay.as_float(0) : m_delayShots.value());
    pugi::xml_attribute charge = level.child("chargetime").attribute("value");
    if (charge) m_timeCharge = charge.as_float(0);

    m_guns.clear();
    // Muzzles must be numbered from 0 without gaps: given bulletpos0 and bulletpos2, the loop
    // stops at 1 and the tower has one barrel.
    for (int i = 0;; ++i) {
        pugi::xml_node muzzle = level.child((kBulletPos + intToStr(i)).c_str());
        if (!muzzle) break;
        Gun gun;
        gun.position = strToPoint(muzzle.attribute("value").as_string()) * DesignScale;
        m_guns.push_back(gun);
    }
    if (m_guns.empty()) m_guns.push_back(Gun());

    m_countShotsSimultaneously = static_cast<unsigned>(level.child("countshotssimultaneously").attribute("value").as_int(1));
    ML_ASSERT(m_countShotsSimultaneously > 0);
}

void SimpleTower::start() { mlTower::start(); }

// ---------------------------------------------------------------- frame

void SimpleTower::update(float dt) {
    mlTower::update(dt);
    if (!getIsActive()) return;
    // Ticks with or without a target, so a tower that has waited long enough can fire as soon as
    // one appears.
    m_delayShots.tick(dt);
    mlCreep* target = getTarget();
    if (target) {
        m_noTargetTimer.reset();
        m_machine.push_event(kEventSeeTarget);
    } else {
        m_noTargetTimer.tick(dt);
        if (m_noTargetTimer) m_machine.push_event(kEventNoTarget);
    }
    // The parameters live on the stack, so a state may use the pointer only during this call.
    UpdateParams params{dt, target};
    m_machine.current_state().update(&params);
    // Comes after the state's update, so that a "charge" pushed by a volley is handled in the same
    // frame.
    m_machine.process();
}

void SimpleTower::shoot2() {
    if (!getTarget() || !m_delayShots) return;
    // With 3 barrels and 2 per volley, the first volley fires barrels 0 and 1; the second fires
    // barrel 2, finds no other and pushes "charge". With 2 barrels the first volley empties the
    // magazine, and "charge" waits for the next volley, one delay later.
    for (unsigned n = 0; n < m_countShotsSimultaneously; ++n) {
        size_t index = 0;
        while (index < m_guns.size() && !m_guns[index].ready) ++index;
        if (index == m_guns.size()) {
            m_machine.push_event(kEventCharge);
            return;
        }
        m_guns[index].ready = false;
        // The delay is tested once, before the loop, so resetting it here does not hold back the
        // volley's other barrels.
        m_delayShots.reset();

        Point muzzle = m_guns[index].position;
        if (mlBullet* bullet = createBullet(muzzle, m_turretRotation)) {
            bullet->start();
            bullet->setIsCanShootByNormalTarget(getIsCanShootByNormalTarget());
            bullet->setIsCanShootByFlyTarget(getIsCanShootByFlyTarget());
            registerBullet(bullet);
        } else if (mlCreep* target = getTarget()) {
            // Without a shot the barrel hits the target itself and never misses.
            target->applyDamage(this);
        }
        on_shoot(static_cast<int>(index));
    }
}

void SimpleTower::registerBullet(mlBullet* bullet) {
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) return;
    scene->addObject(bullet, bullet->getLocalZOrder());
    scene->getGameBoard()->addBullet(bullet);
}

void SimpleTower::state_charging_start() {
    platform::Action* reload = platform::Sequence::create(
        {platform::DelayTime::create(m_timeCharge),
         platform::CallFunc::create([this] { m_machine.push_event(kEventAfterCharging); })});
    // The tag lets afterLoad find and stop this action.
    reload->setTag(kTagCharging);
    runAction(reload);
}

void SimpleTower::state_fire_start() {
    for (Gun& gun : m_guns) gun.ready = true;
}

void SimpleTower::recoil(platform::Node* part) {
    if (!part) return;
    // At 90 degrees the turret points down, cos is 0 and sin is 1, so the part moves by (0, 8),
    // which is up.
    float r = m_turretRotation * kPi / 180.f;
    // (-8, 0) turned clockwise by the turret rotation: straight back from the muzzle.
    Point back = Point(-kRecoilDistance * std::cos(r), kRecoilDistance * std::sin(r)) * DesignScale;
    part->runAction(platform::Sequence::create(
        {platform::EaseIn::create(platform::MoveBy::create(kRecoilTime, back), kRecoilEaseRate),
         platform::EaseOut::create(platform::MoveBy::create(kRecoilTime, back * -1.f), kRecoilEaseRate)}));
}

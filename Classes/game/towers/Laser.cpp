/*
 * Runs the laser's turret as moving parts driven by the firing cycle. update() feeds the target to
 * the machine, the state hooks start sounds and motions, and the last step of opening, closing or
 * recharging pushes the event that moves the machine on; beam length and damage are left to
 * LaserStateFire. Beam and indicator live as long as the laser and pass from turret to turret,
 * while base, emitter and flap are built anew by load(). The motions are relative moves, so one
 * cut short would leave its part displaced.
 */
#include "game/towers/Laser.h"

#include <algorithm>

#include <pugixml.hpp>

#include "game/IGameScene.h"
#include "platform/Animate.h"
#include "platform/CallFunc.h"
#include "platform/DelayTime.h"
#include "platform/EaseBackIn.h"
#include "platform/EaseBackOut.h"
#include "platform/MoveBy.h"
#include "platform/RepeatForever.h"
#include "platform/ScaleTo.h"
#include "platform/Sequence.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

// One cycle of the beam's two frames.
constexpr float kBeamCycle = 0.1f;
// The emitter: how far it sits inside the closed turret and how small, design units before scaling.
constexpr float kEmitterInside = 15.f;
constexpr float kEmitterClosedScale = 0.8f;
constexpr float kEmitterRecoil = 5.f;
constexpr float kFlapSlide = 20.f;
constexpr float kFlapTime = 0.2f;
constexpr float kEmitterTime = 0.15f;
constexpr float kRecoilTime = 0.1f;

// An offset along the x axis of the turret base, which is the firing direction, so the motions
// turn with the turret. At DesignScale 0.5 a slide of 20 becomes 10.
Point scaled(float x) { return Point(x, 0.f) * DesignScale; }

}  // namespace

Laser::Laser() {
    m_laser = platform::Sprite::create();
    // Anchored at the middle of its left edge, the beam grows away from the turret when the fire
    // state stretches it: a picture 50 wide gets scale 4 for a creep 200 away.
    m_laser->setAnchorPoint(Point(0.f, 0.5f));
    m_indicator = platform::Sprite::create();

    LaserStateFire& fire = buildMachine<LaserStateFire>();
    fire.setLaser(this);
    // The fire state is given this sprite only once, so load() must reuse m_laser and not replace
    // it.
    fire.setLaserNode(m_laser.get());
}

Laser::~Laser() {
    // Nothing of a destroyed laser stays on the field or calls back into it.
    if (m_indicatorAction) m_indicator->stopAction(m_indicatorAction.get());
    for (platform::Node* part : {static_cast<platform::Node*>(m_turretBase.get()), static_cast<platform::Node*>(m_shine.get()),
                                 static_cast<platform::Node*>(m_carriage.get())})
        if (part) part->removeFromParent();
}

void Laser::takeOff(platform::Node* node) {
    if (!node) return;
    if (IGameScene* scene = IGameScene::getInstance())
        scene->removeObject(node);
    else
        node->removeFromParent();
}

// ---------------------------------------------------------------- set-up

bool Laser::init(const std::string& imageDir, const std::string& iniDir) {
    const std::string prefix = kPlistTower + imageDir;
    // Both sprites must exist before the shared init, because its load of level 1 pops them in.
    m_carriage = ImageManager::sprite(prefix + "carriage.png");
    m_shine = ImageManager::sprite(prefix + "shine.png");
    m_carriage->setPosition(getPosition());
    m_shine->setPosition(getPosition());
    if (IGameScene* scene = IGameScene::getInstance()) {
        scene->addObject(m_carriage, kZCarriage);
        scene->addObject(m_shine, kZShine);
    }
    return mlTower::init(imageDir, iniDir);
}

void Laser::loadLevelNode(const pugi::xml_node& level) {
    mlTower::loadLevelNode(level);
    // A missing timeshoot reads as 0, and a burst of 0 ends in its first frame with a target.
    getFireState().setCharge(level.child("timeshoot").attribute("value").as_float(0));
}

void Laser::load(unsigned level) {
    mlTower::load(level);
    const std::string prefix = framePrefix();
    const std::string l = intToStr(static_cast<int>(level));

    m_laser->stopAllActions();
    if (platform::Animation* beam = ImageManager::createAnimation(prefix + "laser" + l + "_", 0, 1, ".png", kBeamCycle))
        m_laser->runAction(platform::RepeatForever::create(platform::Animate::create(beam)));
    m_laser->setVisible(false);

    m_indicatorDuration = getDelayOneShoot();
    // Back to idle before the turret is rebuilt: leaving the firing state moves the emitter, and
    // that must be the old turret's emitter, not the new one sitting closed.
    m_machine.start(kStateIdle);
    buildIndicator(level);
    buildTurret(level);

    appearanceTowerPart(m_carriage);
    appearanceTowerPart(m_shine);
    appearanceTowerPart(m_turretBase);
    appearanceTowerPart(m_indicator);
}

void Laser::buildIndicator(unsigned level) {
    ML_ASSERT(level <= 5);
    if (m_indicatorAction) {
        m_indicator->stopAction(m_indicatorAction.get());
        m_indicatorAction = nullptr;
    }
    // The number of the last picture, counted from 0: level 4 with a recharge of 1.4 s spreads 7
    // pictures over those 1.4 s.
    const int last = level <= 3 ? 3 : 6;
    const float duration = std::max(0.f, m_indicatorDuration);
    platform::Animation* filling = ImageManager::createAnimation(
        framePrefix() + "indicator/" + intToStr(static_cast<int>(level)) + "_", 0, last, ".png", duration);
    // Without its pictures the indicator still takes its time.
    platform::FiniteTimeAction* fill = filling ? static_cast<platform::FiniteTimeAction*>(platform::Animate::create(filling))
                                               : platform::DelayTime::create(duration);
    // Held in a RefPtr because indicator_restart() runs this same action again for each recharge.
    // Its final event is what ends charging.
    m_indicatorAction = platform::Sequence::create(
        {fill, platform::CallFunc::create([this] { m_machine.push_event(kEventAfterCharging); })});

    m_indicator->setSpriteFrame(nullptr);
    m_indicator->setTextureRect(platform::Rect());
    // Filled once at once; the event it ends with means nothing in idle.
    m_indicator->runAction(m_indicatorAction.get());
}

void Laser::buildTurret(unsigned level) {
    // The beam and the indicator go over to the new turret with their actions running.
    m_indicator->removeFromParentAndCleanup(false);
    m_laser->removeFromParentAndCleanup(false);
    const float aim = getRotation();
    if (m_turretBase) takeOff(m_turretBase);

    const std::string prefix = framePrefix();
    const std::string l = intToStr(static_cast<int>(level));
    m_turretBase = ImageManager::sprite(prefix + "turret_base" + l + ".png");
    m_emitter = ImageManager::sprite(prefix + "turret_gun" + l + ".png");
    m_flap = ImageManager::sprite(prefix + "turret_flap.png");

    const platform::Size& size = m_turretBase->getContentSize();
    const Point centre(size.width / 2, size.height / 2);
    m_flap->setPosition(centre);
    m_indicator->setPosition(centre);
    m_laser->setPosition(centre);
    // The closed position, 15 behind the centre. Opening moves the emitter 15 forward onto the
    // centre, the recoil takes it 5 back and the return brings it to the centre again, all before
    // scaling.
    m_emitter->setPosition(centre - scaled(kEmitterInside));
    m_emitter->setScale(kEmitterClosedScale);
    m_turretBase->addChild(m_laser, kZBeam);
    m_turretBase->addChild(m_emitter, kZEmitter);
    m_turretBase->addChild(m_flap, kZFlap);
    m_turretBase->addChild(m_indicator, kZIndicator);

    m_turretBase->setPosition(getPosition());
    // The new turret keeps the old one's aim.
    m_turretBase->setRotation(aim);
    if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_turretBase, kZTurret);
}

void Laser::start() {
    mlTower::start();
    for (platform::Node* part : {static_cast<platform::Node*>(m_turretBase.get()), static_cast<platform::Node*>(m_shine.get()),
                                 static_cast<platform::Node*>(m_carriage.get())})
        if (part) part->setPosition(getPosition());
}

void Laser::onRemoveFromParent() {
    mlTower::onRemoveFromParent();
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) return;
    if (m_shine) scene->removeObject(m_shine);
    if (m_carriage) scene->removeObject(m_carriage);
    if (m_turretBase) scene->removeObject(m_turretBase);
}

// ---------------------------------------------------------------- frame

void Laser::update(float dt) {
    if (getTarget()) m_machine.push_event(kEventSeeTarget);
    m_machine.process();
    LaserStateUpdateData data{dt, getTarget()};
    m_machine.current_state().update(&data);
    // The second pass acts in this same frame on what the state has just pushed, such as the end
    // of a burst. An event that arrives during the shared frame below waits for the next update().
    m_machine.process();
    mlTower::update(dt);
}

// Only the firing state has a transition for this event, so a laser that is opening or recharging
// carries on into fire.
void Laser::on_change_target(mlCreep* oldTarget, mlCreep* newTarget) { m_machine.push_event(kEventNoTarget); }

void Laser::onRotate(float angle) {
    if (m_turretBase) m_turretBase->setRotation(angle);
}

float Laser::getRotation() const { return m_turretBase ? m_turretBase->getRotation() : 0.f; }

// ---------------------------------------------------------------- states

void Laser::playSound(const std::string& sound) { mlSinglton<AudioEngine>::shared()->playEffect(sound); }

void Laser::state_cocking_start() {
    playSound(kSoundTowerLaserCocking);
    turret_openFlap();
}

void Laser::state_charging_start() {
    playSound(kSoundTowerLaserCharge);
    indicator_restart();
}

void Laser::state_fire_start() {
    playSound(kSoundTowerLaserShoot);
    turret_recoil();
}

// Runs on both ways out of fire, to charging and to relaxation, so the recoil is undone in either
// case.
void Laser::state_fire_finish() { turret_return(); }

void Laser::state_relaxation_start() {
    playSound(kSoundTowerLaserRelax);
    turret_closeFlap();
}

// ---------------------------------------------------------------- turret

void Laser::finishEmitterMove() {
    if (!m_emitter) return;
    if (platform::Action* move = m_emitter->getActionByTag(kTagEmitterMove)) {
        // Jumping to the end keeps the relative moves exact: a recoil stopped at 3 of its 5 units
        // and followed by the full return would leave the emitter 2 too far forward.
        move->update(1.f);
        m_emitter->stopAction(move);
    }
}

void Laser::turret_openFlap() {
    m_emitter->setScale(kEmitterClosedScale);
    platform::Action* slideOut = platform::Sequence::create(
        {platform::EaseBackOut::create(platform::MoveBy::create(kFlapTime, scaled(-kFlapSlide))),
         platform::CallFunc::create([this] {
             // Started from the call-back because it runs on the emitter, not on the flap. The
             // turret is ready after 0.2 s for the flap and twice 0.15 s for the emitter, 0.5 s in
             // all.
             m_emitter->runAction(platform::Sequence::create(
                 {platform::EaseBackOut::create(platform::MoveBy::create(kEmitterTime, scaled(kEmitterInside))),
                  platform::EaseBackOut::create(platform::ScaleTo::create(kEmitterTime, 1.0f)),
                  platform::CallFunc::create([this] { m_machine.push_event(kEventReady); })}));
         })});
    m_flap->runAction(slideOut);
}

// A creep seen meanwhile does not stop the closing: relaxation is left only by kEventSleep, so the
// turret shuts completely, in about 0.5 s, before it can open again.
void Laser::turret_closeFlap() {
    // Leaving fire has just started the emitter's return; finishing it first lets the pull-in of
    // 15 start from the centre.
    finishEmitterMove();
    platform::Action* pullIn = platform::Sequence::create(
        {platform::EaseBackIn::create(platform::ScaleTo::create(kEmitterTime, kEmitterClosedScale)),
         platform::EaseBackIn::create(platform::MoveBy::create(kEmitterTime, scaled(-kEmitterInside))),
         platform::CallFunc::create([this] {
             finishEmitterMove();
             platform::Action* cover = platform::Sequence::create(
                 {platform::EaseBackIn::create(platform::MoveBy::create(kFlapTime, scaled(kFlapSlide))),
                  platform::CallFunc::create([this] { m_machine.push_event(kEventSleep); })});
             cover->setTag(kTagClose);
             m_flap->runAction(cover);
         })});
    // A different tag from the recoil's, so finishEmitterMove() does not cut the pull-in short.
    pullIn->setTag(kTagClose);
    m_emitter->runAction(pullIn);
}

void Laser::turret_recoil() {
    finishEmitterMove();
    platform::Action* back = platform::EaseBackOut::create(platform::MoveBy::create(kRecoilTime, scaled(-kEmitterRecoil)));
    back->setTag(kTagEmitterMove);
    m_emitter->runAction(back);
}

void Laser::turret_return() {
    // The fire state shows the beam in its update, which no longer runs once the state is left, so
    // the beam is hidden here.
    m_laser->setVisible(false);
    finishEmitterMove();
    platform::Action* forward = platform::EaseBackOut::create(platform::MoveBy::create(kRecoilTime, scaled(kEmitterRecoil)));
    forward->setTag(kTagEmitterMove);
    m_emitter->runAction(forward);
}

void Laser::indicator_restart() {
    // The filling begun by load() may still be running; stopping it first gives this recharge its
    // full time and keeps the one action from running twice at once.
    m_indicator->stopAction(m_indicatorAction.get());
    m_indicator->runAction(m_indicatorAction.get());
}

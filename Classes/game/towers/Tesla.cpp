/*
 * Runs a tower that hits one creep per frame during the discharge part of a repeating rhythm. Each
 * frame update() chooses a fresh target, hides the arc, and lets two timers decide whether shoot()
 * runs, which turns and stretches the arc, applies the damage and starts a shock animation on the
 * creep. The carriage and the arc are separate scene objects, not children of the tower, so
 * start(), load(), onRemoveFromParent() and the destructor must place and remove them by hand. The
 * arc lives as long as the tower, while each load() replaces the carriage together with its rings.
 */
#include "game/towers/Tesla.h"

#include <cstdlib>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlCreep.h"
#include "platform/Animate.h"
#include "platform/Check.h"
#include "platform/DelayTime.h"
#include "platform/FadeTo.h"
#include "platform/RemoveSelf.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "support/AudioEngine.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

constexpr float kArcCycle = 0.2f;
constexpr float kShockTime = 0.25f;
constexpr uint8_t kArcOpacity = 200;
// The rings: the small one pulses at once, the big one after a pause of a second.
constexpr float kRingPeriod = 1.f;
constexpr float kBigRingDelay = 1.f;

}  // namespace

Tesla::Tesla() {
    m_lightning = platform::Sprite::create();
    // With the anchor at the middle of the left edge, the arc turns about the tower's centre and
    // scaling its width moves only the far end.
    m_lightning->setAnchorPoint(Point(0.f, 0.5f));
    if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_lightning, kZLightning);
}

Tesla::~Tesla() {
    // Nothing of a destroyed coil stays on the field.
    if (m_carriage) m_carriage->removeFromParent();
    if (m_lightning) m_lightning->removeFromParent();
}

void Tesla::takeOff(platform::Node* node) {
    if (!node) return;
    if (IGameScene* scene = IGameScene::getInstance())
        scene->removeObject(node);
    else
        node->removeFromParent();
}

// ---------------------------------------------------------------- set-up

bool Tesla::init(const std::string& imageDir, const std::string& iniDir) {
    if (!mlTower::init(imageDir, iniDir)) return false;
    if (platform::Animation* arc = ImageManager::createAnimation(framePrefix() + "amperage", 0, 4, ".png", kArcCycle)) {
        m_lightningAnimation = platform::RepeatForever::create(platform::Animate::create(arc));
        m_lightning->runAction(m_lightningAnimation->clone());
    }
    m_lightning->setBlendMode(platform::BlendMode::Additive);
    m_lightning->setOpacity(kArcOpacity);
    return true;
}

void Tesla::load(unsigned level) {
    mlTower::load(level);
    // The old carriage must leave the scene before the pointer is overwritten; its rings are its
    // children and go with it.
    if (m_carriage) takeOff(m_carriage);
    m_carriage = ImageManager::sprite(framePrefix() + "carriage" + intToStr(static_cast<int>(level)) + ".png");
    m_carriage->setPosition(getPosition());
    if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_carriage, kZCarriage);

    // Levels other than 3 and 4 get no rings.
    if (level == 3) {
        addRing("circlesmall.png", 0.f, kRingPeriod);
    } else if (level == 4) {
        addRing("circlesmall.png", 0.f, kRingPeriod);
        addRing("circlebig.png", kBigRingDelay, kRingPeriod);
    }
    appearanceTowerPart(m_carriage);
}

void Tesla::addRing(const std::string& image, float delay, float period) {
    platform::Sprite* ring = ImageManager::sprite(framePrefix() + image);
    const platform::Size& size = m_carriage->getContentSize();
    ring->setPosition(Point(size.width / 2, size.height / 2));
    m_carriage->addChild(ring, kZRing);
    // The pause is part of the repeated sequence, so it returns in each round: the big ring takes
    // 1 + 0.5 + 0.5 = 2 s per round, the small one 1 s.
    ring->runAction(platform::RepeatForever::create(platform::Sequence::create(
        {platform::DelayTime::create(delay), platform::FadeTo::create(period / 2, 0),
         platform::FadeTo::create(period / 2, 255)})));
}

void Tesla::start() {
    mlTower::start();
    // Made before there was a battle scene: it joins the scene now.
    if (!m_lightning->getParent())
        if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_lightning, kZLightning);
    // The tower may have been moved since load() placed the carriage, so both parts take its
    // position again.
    if (m_carriage) m_carriage->setPosition(getPosition());
    m_lightning->setPosition(getPosition());
}

void Tesla::onRemoveFromParent() {
    mlTower::onRemoveFromParent();
    if (IGameScene* scene = IGameScene::getInstance()) {
        if (m_carriage) scene->removeObject(m_carriage);
        if (m_lightning) scene->removeObject(m_lightning);
    }
    m_lightningAnimation = nullptr;
}

// ---------------------------------------------------------------- frame

void Tesla::update(float dt) {
    // Calls mlObject directly, bypassing mlTower::update, because the rhythm below decides when to
    // shoot.
    mlObject::update(dt);
    updateRadar(dt);
    updateTarget();
    // Hidden by default and shown again only in a frame that strikes, so no arc lingers after the
    // target is lost.
    m_lightning->setVisible(false);

    // The timer is tested before it is reduced, and the rest must fall below zero, not just reach
    // it. With dt 0.25 that gives four discharge frames (1.0 down to 0), then three rest frames
    // (0.5 to -0.25). Overshoot is dropped when both timers are refilled, and strikes resume on
    // the following frame.
    if (m_dischargeTimer > 0) {
        m_dischargeTimer -= dt;
        if (!getTarget()) {
            // m_discharging makes each sound play only on a change: a target lost in mid-discharge
            // plays the relax sound once, and a new one plays the shoot sound again.
            if (m_discharging) {
                playSound(kSoundTowerTeslaRelax);
                m_discharging = false;
            }
        } else {
            if (!m_discharging) {
                playSound(kSoundTowerTeslaShoot);
                m_discharging = true;
            }
            m_lightning->setVisible(true);
            shoot();
        }
    } else {
        if (m_discharging) {
            playSound(kSoundTowerTeslaRelax);
            m_discharging = false;
        }
        m_restTimer -= dt;
        if (m_restTimer < 0) {
            m_dischargeTimer = kDischargeTime;
            m_restTimer = kRestTime;
        }
    }
}

void Tesla::playSound(const std::string& sound) { mlSinglton<AudioEngine>::shared()->playEffect(sound); }

void Tesla::updateTarget() {
    // Clearing first means that the early return and an empty list both leave no target.
    setTarget(nullptr);
    GameBoard* b = board();
    if (!b) return;
    std::vector<mlCreep*>& list = candidates();
    b->getAvailableTargets(list, this);
    if (getTargetMode() != TargetMode::first) setTarget(pickByMode(list));
    // First (the coil's own way): the creeps in range are struck in turn, one a frame.
    else if (!list.empty()) setTarget(list[m_strikes++ % list.size()]);
}

void Tesla::shoot() {
    mlCreep* target = getTarget();
    if (!target) platform::checkFailed(__FILE__, __LINE__, __func__, "m_target");
    // Measured before the damage, since the strike may take the creep off the field; the stretch
    // below uses the same vector.
    Point toTarget = target->getPosition() - getPosition();
    m_lightning->setRotation(getDirectionByVector(toTarget));
    target->applyDamage(this);
    // A creep the strike has killed has left the field: no shock on it.
    if (target->getParent()) shock(target);
    float width = m_lightning->getContentSize().width;
    // An arc 100 wide and a creep 150 away give a scale of 1.5; a zero width, possible while the
    // sprite has no picture, is skipped to avoid dividing by zero.
    if (width > 0) m_lightning->setScaleX(toTarget.length() / width);
}

void Tesla::shock(mlCreep* creep) {
    // Strikes can land on the same creep in successive frames, so a shock still playing blocks
    // another; RemoveSelf frees the tag when it ends.
    if (!creep || creep->getChildByTag(kTagShock)) return;
    const std::string prefix = kPlistCreep + creep->getName() + "/";
    // A kind without shock pictures: asking the sheet first spares a file lookup every frame.
    if (!ImageManager::shared()->spriteFrame(prefix + "1.png")) return;
    platform::Animation* frames = ImageManager::createAnimation(prefix, 1, 5, ".png", kShockTime);
    if (!frames) return;
    platform::Sprite* spark = platform::Sprite::create();
    spark->runAction(platform::Sequence::create({platform::Animate::create(frames), platform::RemoveSelf::create()}));
    spark->setRotation(creep->getRotation());
    creep->addChild(spark, kZShock, kTagShock);
}

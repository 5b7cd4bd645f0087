/*
 * Works four sprites that sit in the battle scene next to the tower instead of under it, so their
 * positions, scene membership and removal are handled here by hand. The constructor makes them
 * empty, init places them in the scene, and load gives them the level's pictures and builds the
 * blast action that shoot replays. A shot's damage does not depend on its pictures: the ring and
 * the spin are skipped when their sprites or action are absent. After onRemoveFromParent the part
 * pointers are null, which is why later uses test them.
 */
#include "game/towers/Nitrogen.h"
#include "support/Random.h"

#include <algorithm>
#include <cstdlib>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlCreep.h"
#include "platform/Animate.h"
#include "platform/EaseBackOut.h"
#include "platform/FadeTo.h"
#include "platform/Hide.h"
#include "platform/RotateBy.h"
#include "platform/Sequence.h"
#include "platform/Show.h"
#include "platform/Spawn.h"
#include "support/AudioEngine.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

// Maps a fraction from 0 to 1 onto -1 to 1, so 0.25 gives -0.5. It draws from looks() because the
// result only turns a picture.
float randomMinus1To1() { return Random::looks().fraction() * 2.f - 1.f; }

}  // namespace

Nitrogen::Nitrogen() {
    m_carriage = platform::Sprite::create();
    m_turret = platform::Sprite::create();
    m_shadow = platform::Sprite::create();
    m_blast = platform::Sprite::create();
    m_blast->setScale(kBlastScale);
    // Shown only while a blast plays.
    m_blast->setVisible(false);
}

Nitrogen::~Nitrogen() {
    // Nothing of a destroyed tower stays on the field.
    for (platform::Sprite* part : {m_carriage.get(), m_turret.get(), m_shadow.get(), m_blast.get()})
        if (part) part->removeFromParent();
}

// Both sets share one numbering, so level 5 replaces the first two frames and goes on with
// circle0_3; the count stays at 11.
std::vector<std::string> Nitrogen::blastFrames(const std::string& imageDir, int level) {
    const std::string prefix = kPlistTower + imageDir + "animation/";
    std::vector<std::string> names;
    names.reserve(kBlastFrames);
    for (int i = 1; i <= kBlastFrames; ++i) {
        // The top level opens with a ring of its own.
        const char* set = level >= kTopLookLevel && i <= 2 ? "circle5_" : "circle0_";
        names.push_back(prefix + set + intToStr(i) + ".png");
    }
    return names;
}

// Gives a spin of 360 / 12 = 30 degrees at the top level and 360 / 6 = 60 below it.
int Nitrogen::spinDivisor(int level) { return level >= kTopLookLevel ? 12 : 6; }

void Nitrogen::showFrame(platform::Sprite* sprite, const std::string& name) {
    if (platform::SpriteFrame* frame = ImageManager::shared()->spriteFrame(name)) sprite->setSpriteFrame(frame);
}

bool Nitrogen::init(const std::string& imageDir, const std::string& iniDir) {
    bool ok = mlTower::init(imageDir, iniDir);
    if (!ok) return ok;
    showFrame(m_shadow, framePrefix() + "shadow.png");
    IGameScene* scene = IGameScene::getInstance();
    const struct {
        platform::Sprite* part;
        int z;
    } parts[] = {{m_carriage.get(), kZCarriage}, {m_turret.get(), kZTurret}, {m_shadow.get(), kZShadow}, {m_blast.get(), kZBlast}};
    // The parts copy the tower's position once; nothing here moves them if the tower moves later.
    for (const auto& p : parts) {
        p.part->setPosition(getPosition());
        if (scene) scene->addObject(p.part, p.z);
    }
    return ok;
}

void Nitrogen::load(unsigned level) {
    mlTower::load(level);
    // Level 7, for example, takes the pictures of level 5, while the base class above still loads
    // level 7.
    int lookLevel = std::min(static_cast<int>(level), kTopLookLevel);

    const std::string prefix = framePrefix();
    if (m_carriage) showFrame(m_carriage, prefix + "carriage" + intToStr(lookLevel) + ".png");
    if (m_turret) showFrame(m_turret, prefix + "turret" + intToStr(lookLevel) + ".png");

    // A blast under way plays out with the old ring; the next one has the new.
    m_blastAnimation = ImageManager::createAnimation(blastFrames(getImageDirectory(), lookLevel), kBlastTime);
    // Cleared first, so that a level whose animation cannot be made does not keep the previous
    // level's action.
    m_blastAction = nullptr;
    if (m_blastAnimation)
        m_blastAction = platform::Sequence::create(
            {platform::Show::create(), platform::Animate::create(m_blastAnimation), platform::Hide::create()});

    appearanceTowerPart(m_carriage);
    appearanceTowerPart(m_turret);
    appearanceTowerPart(m_shadow);
}

void Nitrogen::shoot() {
    if (m_blast && m_blastAction) {
        // The same m_blastAction serves each shot, so a ring still playing is stopped before the
        // action is run again.
        m_blast->stopAllActions();
        m_blast->setOpacity(kBlastOpacity);
        // Read before the spin below begins, so the ring takes the angle the turret had before
        // this shot.
        m_blast->setRotation(m_turret ? m_turret->getRotation() : 0.f);
        m_blast->runAction(platform::Spawn::create(
            {m_blastAction.get(), platform::FadeTo::create(m_blastAction->getDuration(), kBlastFadedOpacity)}));
    }

    if (m_turret) {
        // At level 5 this is 30 degrees give or take 10, at lower levels 60 give or take 10.
        float spin = 360.f / static_cast<float>(spinDivisor(getLevel())) + randomMinus1To1() * kSpinPlay;
        m_turret->runAction(platform::EaseBackOut::create(platform::RotateBy::create(kSpinTime, spin)));
    }

    if (GameBoard* b = board()) {
        std::vector<mlCreep*>& inRange = candidates();
        b->getAvailableTargets(inRange, this);
        for (mlCreep* creep : inRange) creep->applyDamage(this);
    }

    mlSinglton<AudioEngine>::shared()->playEffect(kSoundTowerNitrogenShoot);
}

void Nitrogen::onRemoveFromParent() {
    mlTower::onRemoveFromParent();
    if (IGameScene* scene = IGameScene::getInstance()) {
        for (platform::Sprite* part : {m_carriage.get(), m_turret.get(), m_shadow.get(), m_blast.get()})
            if (part) scene->removeObject(part);
    }
    for (platform::Sprite* part : {m_carriage.get(), m_turret.get(), m_shadow.get(), m_blast.get()})
        if (part) part->stopAllActions();
    // Released last, because the loops above still need the pointers. The destructor then finds
    // null and skips the parts.
    m_carriage = nullptr;
    m_turret = nullptr;
    m_shadow = nullptr;
    m_blast = nullptr;
    m_blastAnimation = nullptr;
    m_blastAction = nullptr;
}

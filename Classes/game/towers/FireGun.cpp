/*
 * Burns creeps in a cone before the turret on a fixed on-and-off rhythm. In update() the rhythm
 * decides whether the frame burns, the list of creeps in range decides who can be hurt, and that
 * same list switches the sound and the flame. Carriage and turret are scene nodes beside the
 * tower, so load(), start() and the removal code keep them in step with it by hand; the flame is a
 * child of the turret and goes with it.
 */
#include "game/towers/FireGun.h"

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlCreep.h"
#include "game/towers/ParticleFiregunFire.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

FireGun::~FireGun() {
    // Nothing of a destroyed gun stays on the field.
    if (m_turret) m_turret->removeFromParent();
    if (m_carriage) m_carriage->removeFromParent();
}

bool FireGun::init(const std::string& imageDir, const std::string& iniDir) {
    std::string carriage = kPlistTower + imageDir + "carriage.png";
    if (!ImageManager::shared()->spriteFrame(carriage)) return false;
    // Made before the shared init, whose load of level 1 pops the carriage in. It joins the scene
    // only once that init has succeeded.
    m_carriage = ImageManager::sprite(carriage);
    if (!mlTower::init(imageDir, iniDir)) return false;
    m_carriage->setPosition(getPosition());
    if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_carriage, kZCarriage);
    m_pauseTimer.set(kPauseTime);
    m_burnTimer.set(kBurnTime);
    return true;
}

void FireGun::load(unsigned level) {
    mlTower::load(level);

    IGameScene* scene = IGameScene::getInstance();
    float aim = 0.f;
    if (m_turret) {
        aim = m_turret->getRotation();
        // The old flame goes with its turret.
        if (scene)
            scene->removeObject(m_turret);
        else
            m_turret->removeFromParent();
        m_turret = nullptr;
        m_flame = nullptr;
    }
    m_turret = ImageManager::sprite(framePrefix() + "turret" + intToStr(static_cast<int>(level)) + ".png");
    m_turret->setPosition(getPosition());
    // The new turret takes over the old one's aim.
    m_turret->setRotation(aim);
    if (scene) scene->addObject(m_turret, kZTurret);

    ParticleFiregunFire* flame = ParticleFiregunFire::create(kFlameParticles);
    if (flame) {
        const platform::Size& size = m_turret->getContentSize();
        // Child positions count from a corner of the turret: a 60 by 40 turret at DesignScale 0.5
        // puts the flame at (50, 20), 20 ahead of the centre.
        flame->setPosition(Point(kFlameAhead * DesignScale + size.width / 2, size.height / 2));
        flame->setScale(DesignScale);
        m_turret->addChild(flame, kZFlame);
        m_flame = flame;
    }

    appearanceTowerPart(m_carriage);
    appearanceTowerPart(m_turret);
}

void FireGun::start() {
    mlTower::start();
    if (m_carriage) m_carriage->setPosition(getPosition());
    if (m_turret) m_turret->setPosition(getPosition());
}

void FireGun::onRotate(float angle) {
    if (m_turret) m_turret->setRotation(angle);
}

float FireGun::getRotation() const { return m_turret ? m_turret->getRotation() : 0.f; }

void FireGun::onRemoveFromParent() {
    // Ahead of the scene check, so the loop ends even when there is no scene.
    stopSound();
    mlTower::onRemoveFromParent();
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) return;
    if (m_turret) scene->removeObject(m_turret);
    if (m_carriage) scene->removeObject(m_carriage);
}

// ---------------------------------------------------------------- frame

bool FireGun::updateRhythm(float dt) {
    if (m_pauseTimer) {
        m_burnTimer.tick(dt);
        // The frame that completes the burn already counts as rest. The burn timer stays full
        // until the next frame, when the restarted pause leads to the reset below.
        if (m_burnTimer) m_pauseTimer.reset();
        return !m_burnTimer;
    }
    m_pauseTimer.tick(dt);
    m_burnTimer.reset();
    return false;
}

void FireGun::update(float dt) {
    mlTower::update(dt);
    m_burning = updateRhythm(dt);

    std::vector<mlCreep*>& inRange = candidates();
    // Emptied in every frame, so a resting gun falls through to silence and the short flame.
    inRange.clear();
    GameBoard* b = board();
    if (m_burning && b) {
        b->getAvailableTargets(inRange, this);
        for (mlCreep* creep : inRange)
            if (getAngleToTarget(creep) < kConeHalfAngle) creep->applyDamage(this);
    }

    // The flame roars whenever the gun burns with anything in range, in the cone or not.
    if (!inRange.empty()) {
        startSound();
        if (m_flame) m_flame->setLife(kLongFlame);
    } else {
        stopSound();
        if (m_flame) m_flame->setLife(kShortFlame);
    }
}

void FireGun::startSound() {
    if (m_soundId != -1) return;
    int id = mlSinglton<AudioEngine>::shared()->playEffect(kSoundTowerFiregunShoot, true);
    // A failed start leaves the id at -1, so the next burning frame with a creep in range tries
    // again.
    if (id == -1) return;
    m_soundId = id;
    addLoopedSound(id);
}

void FireGun::stopSound() {
    if (m_soundId == -1) return;
    removeLoopedSound(m_soundId);
    m_soundId = -1;
}

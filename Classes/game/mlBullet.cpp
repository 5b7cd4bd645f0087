/*
 * Moves a shot each frame and, once it touches a creep, spreads its damage around that creep.
 * update() gathers the touched creeps, widens the list to the area, damages them up to the target
 * limit, plays one sound and calls death(), which has the board remove the shot.
 */
#include "game/mlBullet.h"
#include "support/Random.h"

#include <cstdlib>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlCreep.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"

mlBullet* mlBullet::create(const std::string& imageName) {
    mlBullet* bullet = new mlBullet();
    bullet->init(imageName);
    bullet->autorelease();
    return bullet;
}

mlBullet::mlBullet() : m_radius(DesignScale) { setAllowRotation(false); }

mlBullet::~mlBullet() = default;

bool mlBullet::init(const std::string& imageName) {
    setBody(ImageManager::sprite(imageName));
    addChild(m_body);
    return true;
}

void mlBullet::setBody(platform::Sprite* body) {
    if (body == m_body.get()) return;
    m_body = body;
}

void mlBullet::update(float dt) {
    mlObject::update(dt);

    IGameScene* scene = IGameScene::getInstance();
    if (!scene) return;
    GameBoard* board = scene->getGameBoard();
    board->getAvailableTargets(m_touched, this);

    unsigned remaining = m_countTargetOnDamage;
    bool hit = false;
    BodyType body = BodyType::equipment;
    if (!m_touched.empty()) {
        // Everything near the first creep touched, whatever its layer or size.
        Point centre = m_touched.front()->getPosition();
        // The same list is passed in to receive the area's creeps, so the centre is copied out of
        // it first.
        board->getCreepsInArea(m_touched, centre, m_radius);
    }
    // Creeps are taken in list order: with a limit of 2 and five in the area, the first two are
    // damaged.
    for (size_t i = 0; i < m_touched.size() && remaining > 0; ++i) {
        mlCreep* creep = m_touched[i];
        hit = true;
        body = creep->getBodyType();
        creep->applyDamage(this);
        --remaining;
    }

    if (hit && !m_soundOnDeath.empty()) {
        AudioEngine* audio = mlSinglton<AudioEngine>::shared();
        // A result of -1 for the body's variant falls back to the plain sound.
        if (audio->playEffect(hitSoundVariant(m_soundOnDeath, body)) == -1) audio->playEffect(m_soundOnDeath);
    }
    // A shot that lives on is tested again next frame and can damage the same creeps again.
    if (remaining < m_countTargetOnDamage && !m_lifeAlways) death();
}

std::string mlBullet::hitSoundVariant(const std::string& sound, BodyType body) {
    // The extension is taken to be the last four characters, dot included: "hit.mp3" on meat can
    // become "hit_meat.1.mp3". A shorter name is treated as all extension.
    size_t cut = sound.size() >= 4 ? sound.size() - 4 : 0;
    std::string stem = sound.substr(0, cut);
    std::string extension = sound.substr(cut);
    std::string kind = body == BodyType::meat ? "_meat" : "_equipment";
    return stem + kind + "." + intToStr(static_cast<int>(Random::looks().next() % 3)) + extension;
}

void mlBullet::death() {
    if (IGameScene* scene = IGameScene::getInstance()) scene->getGameBoard()->removeBullet(this);
}

/*
 * Flies a rocket in two phases. While it has a route, each frame moves the route's end to the
 * target; once onFinishRoute() has fixed a direction, update() moves it straight on until it
 * leaves the screen. Both phases can end in death(), and the flame, a separate scene object, is
 * placed again on each move and removed with the rocket.
 */
#include "game/towers/mlRacket.h"

#include <cmath>

#include "game/IGameScene.h"
#include "platform/Director.h"
#include "support/DesignScale.h"

mlRacket* mlRacket::create(const std::string& imageName) {
    mlRacket* rocket = new mlRacket();
    rocket->init(imageName);
    rocket->autorelease();
    return rocket;
}

mlRacket::mlRacket() {
    m_fire = ParticleRacketFire::create(kFireParticles);
    if (m_fire)
        if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_fire, kZFire);
}

mlRacket::~mlRacket() {
    if (m_fire) m_fire->removeFromParent();
}

void mlRacket::setForceTarget(mlCreep* object) {
    if (object) {
        m_homing.assign({getPosition(), object->getPosition()});
        setRoute(m_homing);
    }
    m_target = object;
}

void mlRacket::start() {
    if (!m_fire) return;
    float r = getRotation() * kPi / 180.f;
    m_fire->setPosition(getPosition() - Point(std::cos(r), -std::sin(r)) * (kFireBehind * DesignScale));
}

void mlRacket::update(float dt) {
    mlBullet::update(dt);
    // The base update may already have ended the rocket through death(), and a dead one must not
    // be steered or moved further.
    if (m_dead) return;
    if (!getRoute().empty()) {
        // The target may have died and still be held here: only one on the field is followed.
        if (m_target && m_target->getParent()) {
            m_homing = getRoute();
            // Only the last point changes, so progress made along the route is kept.
            m_homing.back() = m_target->getPosition();
            setRoute(m_homing);
        }
        return;
    }
    onMove(getPosition() + m_direction * getMoveVelocity() * dt);
    const platform::Size screen = platform::Director::getInstance()->getVisibleSize();
    const Point& p = getPosition();
    if (p.x < 0 || p.y < 0 || p.x > screen.width || p.y > screen.height) death();
}

void mlRacket::death() {
    if (m_dead) return;
    // Set before the explosion and the base death, so a second call cannot set off another
    // explosion.
    m_dead = true;
    if (IGameScene* scene = IGameScene::getInstance()) scene->createExplosion(getPosition());
    mlBullet::death();
}

void mlRacket::onMove(const Point& point) {
    Point course = point - getPosition();
    // Standing still keeps the heading.
    if (course.length() > 0) setRotation(getDirectionByVector(course));
    setPosition(point);
    if (m_fire) m_fire->setPosition(point - course.normalized() * (kFireBehind * DesignScale));
}

void mlRacket::onFinishRoute() {
    float r = getRotation() * kPi / 180.f;
    // Rotation is clockwise with y up, hence the minus: 90 degrees gives (0, -1), straight down.
    m_direction = Point(std::cos(r), -std::sin(r));
}

void mlRacket::onRemoveFromParent() {
    m_target = nullptr;
    if (!m_fire) return;
    if (IGameScene* scene = IGameScene::getInstance())
        scene->removeObject(m_fire);
    else
        m_fire->removeFromParent();
    m_fire = nullptr;
}

/*
 * Sets a creep up from its catalogue entry, starts it on a dealt lane and keeps its skin, shadow
 * and health bar, which are separate scene nodes, in step with it. The kind name must be set
 * before init(), which looks everything up by it, and init() must run before start(), which asks
 * the board for a walk by name and layer. From then on walking arrives in setPosition() and
 * turning in setRotation(), and both pass the change on to the parts.
 */
#include "game/mlCreep.h"
#include "support/Random.h"

#include <cstdlib>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/IndicatorNode.h"
#include "game/mlCreepFactory.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/resources.h"

namespace {

GameBoard* board() {
    IGameScene* scene = IGameScene::getInstance();
    return scene ? scene->getGameBoard() : nullptr;
}

// Takes a part off the field: through the scene while there is one, so that it is cleaned up there.
void takeOff(platform::Node* node) {
    if (!node || !node->getParent()) return;
    if (IGameScene* scene = IGameScene::getInstance())
        scene->removeObject(node);
    else
        node->removeFromParent();
}

}  // namespace

mlCreep::~mlCreep() {
    if (m_grid.grid) m_grid.grid->remove(this);
}

std::string mlCreep::framePath(const std::string& directory, const std::string& file) {
    return kPlistCreep + directory + file;
}

float mlCreep::randomTime(float from, float to) {
    return from + Random::looks().fraction() * (to - from);
}

bool mlCreep::init(const std::string& directory) {
    const mlCreepFactory* catalogue = mlSinglton<mlCreepFactory>::shared();
    const std::string& name = getName();

    mlEffect* effect = catalogue->getEffect(name);
    ML_ASSERT(effect);
    // A copy, because the catalogue's record serves the whole kind: a slowdown suffered by this
    // creep must not reach the others.
    effects().copyFrom(*effect);

    float health = strToFloat(catalogue->getParam(name, "health"));
    setHealthTotal(health);
    setHealthCurrent(health);
    setRadiusBody(strToFloat(catalogue->getParam(name, "bodyradius")) * DesignScale);
    setMoveVelocity(strToFloat(catalogue->getParam(name, "velocitymove")) * DesignScale);

    // An unrecognised text changes nothing, so the unit keeps the defaults of mlObject: ground
    // here, equipment for the body type below.
    std::string layer = catalogue->getParam(name, "unitlayer");
    if (layer == "normal") setUnitLayer(UnitLayer::ground);
    else if (layer == "fly") setUnitLayer(UnitLayer::air);
    std::string body = catalogue->getParam(name, "bodytype");
    if (body == "meat") setBodyType(BodyType::meat);
    else if (body == "equipment") setBodyType(BodyType::equipment);

    m_indicator = IndicatorNode::create();
    if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(m_indicator, kZOrderCreepIndicator);
    return true;
}

void mlCreep::start(RouteSubType lane, int routePosition) {
    setRouteSubType(lane);
    GameBoard* b = board();
    if (b) {
        const GameBoard::Walk walk = b->dealWalk(getName(), getUnitLayer(), routePosition, lane);
        m_routePosition = walk.position;
        setRouteSubType(walk.lane);
        // setRoute() stores a copy, which walking then eats from the front point by point; the
        // board's lane stays whole for later creeps.
        setRoute(b->getLaneRoute(getUnitLayer(), walk.position, walk.lane));
        const Route& route = getRoute();
        if (!route.empty()) {
            // This jump goes through setPosition(), which takes it for a step and sets a direction
            // from it, so the facing must be worked out afterwards.
            setLocation(route.front());
            // Enter facing the first leg instead of turning towards it on the field.
            if (route.size() > 1 && route[1] != route[0]) {
                setDirection(getDirectionByVector(route[1] - route[0]));
                setRotation(getDirection());
            }
        }
    }

    // A kind without a move sound plays none.
    std::string sound = mlSinglton<mlCreepFactory>::shared()->getParam(getName(), "soundmove");
    if (!sound.empty()) {
        Point at = getPosition();
        int id = mlSinglton<AudioEngine>::shared()->playEngine(kPathSound + sound, at.x, at.y);
        if (id > 0) {
            addLoopedSound(id);
            m_engineSound = id;
        }
    }
}

void mlCreep::onRemoveFromParent() {
    stopAllActions();
    takeOff(m_indicator);
    takeOff(m_skin);
    takeOff(m_shadow);
}

void mlCreep::setSkin(platform::Node* skin, int z) {
    m_skin = skin;
    if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(skin, z);
}

void mlCreep::setShadow(platform::Node* shadow, int z) {
    m_shadow = shadow;
    if (shadow)
        if (IGameScene* scene = IGameScene::getInstance()) scene->addObject(shadow, z);
}

void mlCreep::setPosition(const platform::Vec2& position) {
    // Measured before the base call below overwrites the old position.
    Point step = position - getPosition();
    // Standing still has no direction: the wanted one stays.
    if (step != Point()) setDirection(getDirectionByVector(step));
    mlObject::setPosition(position);
    if (m_skin) m_skin->setPosition(position);
    if (m_indicator) m_indicator->setPosition(position + m_indicatorOffset);
    if (m_shadow) m_shadow->setPosition(position + m_shadowOffset);
    if (m_grid.grid) m_grid.grid->moved(this);
}

void mlCreep::setRadiusBody(float radius) {
    mlObject::setRadiusBody(radius);
    if (m_grid.grid) m_grid.grid->bodyRadiusChanged(radius);
}

void mlCreep::setRotation(float angle) {
    if (!m_skin) {
        mlObject::setRotation(angle);
        return;
    }
    m_skin->setRotation(angle);
    if (m_shadow) m_shadow->setRotation(angle);
}

// mlObject measures its turns through this getter, so it must answer for the same node that
// setRotation() turns; otherwise the difference to the wanted direction would never shrink.
float mlCreep::getRotation() const { return m_skin ? m_skin->getRotation() : mlObject::getRotation(); }

void mlCreep::death() {
    if (GameBoard* b = board()) b->removeCreep(this);
}

float mlCreep::onDamage(float damage) {
    // The bar is set before the base call, which takes the damage off and may end in death(). With
    // 80 of 100 health and 30 damage it shows (80 - 30) / 100 = 0.5.
    if (m_indicator && getHealthTotal() != 0)
        m_indicator->setProgress((getHealthCurrent() - damage) / getHealthTotal());
    return mlObject::onDamage(damage);
}

#include "game/towers/LaserStateFire.h"

#include "game/mlCreep.h"
#include "game/towers/Laser.h"
#include "platform/Check.h"
#include "platform/Sprite.h"

LaserStateFire::LaserStateFire(FiniteState::Machine& machine, const FiniteState::CallBack& callBack)
    : FiniteState::State(machine, callBack) {}

void LaserStateFire::onActivate() {
    ML_ASSERT(m_laser && m_laserNode);
    FiniteState::State::onActivate();
    m_idleTimer = m_idleTime;
}

void LaserStateFire::update(void* data) {
    auto* params = static_cast<LaserStateUpdateData*>(data);
    if (!params) platform::checkFailed(__FILE__, __LINE__, __func__, "dynamic_cast<LaserStateUpdateData *>( data )");
    mlCreep* target = params->target;
    m_laserNode->setVisible(target != nullptr);

    if (!target) {
        m_idleTimer -= params->dt;
        if (m_idleTimer <= 0) machine().push_event(Laser::kEventNoTarget);
        return;
    }
    // The idle time counts from the moment the last target was lost, also when the burst saw a
    // target come and go before.
    m_idleTimer = m_idleTime;

    float width = m_laserNode->getContentSize().width;
    if (width > 0) m_laserNode->setScaleX(target->getPosition().distance(m_laser->getPosition()) / width);

    // Damage per second: armour comes off the tower's damage before the frame's share is taken.
    target->applyDamage(m_laser, params->dt);
    float health = target->getHealthCurrent();

    m_burstTimer -= params->dt;
    if (m_burstTimer <= 0) {
        m_burstTimer = m_charge;
        machine().push_event(Laser::kEventCharge);
    }
    if (health <= 0) machine().push_event(Laser::kEventNoTarget);
}

/*
 * Supplies the two halves of buildMachine() that do not depend on the type of the firing state.
 * The firing state is added between them, because the transitions in the second half look it up by
 * its tag.
 */
#include "game/towers/FiringCycle.h"

void FiringCycle::addEventsAndStatesBeforeFire() {
    for (FiniteState::Tag event : {kEventSeeTarget, kEventReady, kEventAfterCharging, kEventCharge, kEventNoTarget,
                                   kEventSleep})
        m_machine.add_event(event);
    m_machine.add_state(kStateIdle);
    m_machine.add_state(kStateCocking, [this] { state_cocking_start(); });
    m_machine.add_state(kStateCharging, [this] { state_charging_start(); });
}

void FiringCycle::addStatesAfterFireAndTransitions() {
    m_machine.add_state(kStateRelaxation, [this] { state_relaxation_start(); });

    m_machine.state(kStateIdle).add_transition(kEventSeeTarget, kStateCocking);
    m_machine.state(kStateCocking).add_transition(kEventReady, kStateFire);
    m_machine.state(kStateCharging).add_transition(kEventAfterCharging, kStateFire);
    // Fire has two ways out: round through charging and back, or down to idle. Cocking and
    // charging lead nowhere but to fire.
    m_machine.state(kStateFire).add_transition(kEventCharge, kStateCharging);
    m_machine.state(kStateFire).add_transition(kEventNoTarget, kStateRelaxation);
    m_machine.state(kStateRelaxation).add_transition(kEventSleep, kStateIdle);
}

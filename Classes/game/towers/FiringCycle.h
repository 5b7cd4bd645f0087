#pragma once
// The firing cycle shared by the laser and the gun towers: a five-state machine that opens the
// tower, fires, recharges between bursts and closes it again when there is nothing left to shoot:
//
//   idle --seetarget--> cocking --ready--> fire --charge--> charging --aftercharging--> fire
//   fire --notarget--> relaxation --sleep--> idle
//
// A tower derives from this next to mlTower, builds the machine once in its constructor with its
// own firing state, and pushes the events as its kind decides. Entering cocking, charging, fire and
// relaxation, and leaving fire, call the hooks below; each does nothing unless the tower says so.

#include "support/FiniteStateMachine.h"

class FiringCycle {
public:
    enum Event : FiniteState::Tag {
        kEventSeeTarget = 0,
        kEventReady = 1,
        kEventAfterCharging = 2,
        kEventCharge = 3,
        kEventNoTarget = 4,
        kEventSleep = 5,
    };
    enum StateTag : FiniteState::Tag {
        kStateIdle = 0,
        kStateCocking = 1,
        kStateCharging = 2,
        kStateFire = 3,
        kStateRelaxation = 4,
    };

    virtual ~FiringCycle() = default;
    FiringCycle(const FiringCycle&) = delete;
    FiringCycle& operator=(const FiringCycle&) = delete;

    FiniteState::Machine& machine() { return m_machine; }
    // The tag of the current state (the machine is started by the tower).
    FiniteState::Tag getStateTag() { return m_machine.current_state().name(); }

protected:
    FiringCycle() = default;

    virtual void state_cocking_start() {}
    virtual void state_charging_start() {}
    virtual void state_fire_start() {}
    virtual void state_fire_finish() {}
    virtual void state_relaxation_start() {}

    // Every event, every state with its hooks (the firing state of type Fire) and every transition.
    // Returns the firing state for the tower to set up.
    template <class Fire>
    Fire& buildMachine();

    FiniteState::Machine m_machine;

private:
    void addEventsAndStatesBeforeFire();
    void addStatesAfterFireAndTransitions();
};

template <class Fire>
Fire& FiringCycle::buildMachine() {
    addEventsAndStatesBeforeFire();
    Fire& fire = m_machine.add_state<Fire>(kStateFire, [this] { state_fire_start(); });
    fire.add_onDeactivateCallBack([this] { state_fire_finish(); });
    addStatesAfterFireAndTransitions();
    return fire;
}

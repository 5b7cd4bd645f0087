/*
 * Runs phases as states joined by queued events. The machine owns its states and events and finds
 * them by tag with a linear search. push_event only queues; process asks the current state where
 * each event leads and, if it leads somewhere, runs the old state's exit call-backs and then the
 * new one's entry call-backs. States and events must be added before the transitions that name
 * them.
 */
#include "support/FiniteStateMachine.h"

#include <algorithm>

namespace FiniteState {

// ---------------------------------------------------------------- Event

Event::Event(Machine& machine, Tag name) : m_machine(machine), m_name(name) {}

// ---------------------------------------------------------------- State

State::State(Machine& machine, const CallBack& callBack) : m_machine(machine) {
    _add_callback(m_onActivate, callBack);
}

bool State::_isvalid(EventIterator i) const { return m_machine._isvalid(i); }

bool State::_isvalid(StateIterator i) const { return m_machine._isvalid(i); }

bool State::add_transition(Tag eventTag, Tag stateTag) {
    const Event* event = nullptr;
    {
        EventIterator i = m_machine._event(eventTag);
        ML_ASSERT(_isvalid(i));
        event = *i;
    }
    Tag target = kNoState;
    {
        StateIterator i = m_machine._state(stateTag);
        ML_ASSERT(_isvalid(i));
        // The target is kept as a tag and looked up again in process, so a state renamed later is
        // no longer found under it. The event is kept by address.
        target = (*i)->name();
    }
    auto insertRes = m_transitions.insert(std::make_pair(event, target));
    ML_ASSERT(insertRes.second == true);
    return true;
}

Tag State::process(const Event& event) {
    auto i = m_transitions.find(&event);
    // An event without a transition here is no error: process drops it and the state stays.
    return i == m_transitions.end() ? kNoState : i->second;
}

void State::update(void* data) {}

void State::onActivate() { _run(m_onActivate); }

void State::onDeactivate() { _run(m_onDeactivate); }

void State::_add_callback(CallBacks& list, const CallBack& callBack) {
    if (callBack) list.push_back(callBack);
}

void State::_run(const CallBacks& list) {
    // A call-back may add or clear call-backs of this state: run the list as it was.
    CallBacks copy = list;
    for (const CallBack& callBack : copy) callBack();
}

// ---------------------------------------------------------------- Machine

Machine::~Machine() {
    // References handed out by add_state and add_event end here. The current state's exit
    // call-backs are not run.
    for (State* s : _states) delete s;
    for (Event* e : _events) delete e;
}

Machine::EventIterator Machine::_event(Tag nameEvent) const {
    return std::find_if(_events.begin(), _events.end(), [nameEvent](const Event* e) { return e->name() == nameEvent; });
}

Machine::StateIterator Machine::_state(Tag nameState) const {
    return std::find_if(_states.begin(), _states.end(), [nameState](const State* s) { return s->name() == nameState; });
}

Event& Machine::add_event(Tag nameEvent) {
    ML_ASSERT(_isvalid( _event(nameEvent) ) == false);
    Event* created = new Event(*this, nameEvent);
    _events.push_back(created);
    return *created;
}

State& Machine::add_state(Tag nameState, const CallBack& callBack) {
    ML_ASSERT(_isvalid( _state(nameState) ) == false);
    State* created = new State(*this, callBack);
    created->set_name(nameState);
    _states.push_back(created);
    return *created;
}

State& Machine::state(Tag nameState) {
    StateIterator i = _state(nameState);
    ML_ASSERT(_isvalid(i));
    return **i;
}

Event& Machine::event(Tag nameEvent) {
    EventIterator i = _event(nameEvent);
    ML_ASSERT(_isvalid(i));
    return **i;
}

State& Machine::current_state() {
    ML_ASSERT(_currentState);
    return *_currentState;
}

void Machine::_change(State* next) {
    // Exit call-backs still see the old state as current, entry call-backs already see the new
    // one. Changing to the same state runs both lists.
    if (_currentState) _currentState->onDeactivate();
    _currentState = next;
    ML_ASSERT(_currentState);
    _currentState->onActivate();
}

void Machine::start(Tag nameState) {
    StateIterator i = _state(nameState);
    _change(_isvalid(i) ? *i : nullptr);
}

void Machine::push_event(Tag nameEvent) {
    EventIterator i = _event(nameEvent);
    ML_ASSERT(_isvalid(i));
    _queue.push_back(*i);
}

void Machine::process() {
    // The queue is tested afresh each round, so an event pushed by a call-back is handled in this
    // same call.
    while (!_queue.empty()) {
        const Event* event = _queue.front();
        // The check in current_state means start must come before any queued event is processed.
        Tag next = current_state().process(*event);
        if (next != kNoState) {
            StateIterator i = _state(next);
            if (_isvalid(i)) _change(*i);
        }
        // Removed only after the change, so has_pending_events is true inside the call-backs.
        _queue.pop_front();
    }
}

}  // namespace FiniteState

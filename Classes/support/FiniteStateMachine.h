#pragma once
// A small event-driven state machine for objects that go through named phases: the gun towers,
// the laser, the garage's upgrade icons. States and events are small integer tags chosen by the
// owner. Events are queued by push_event and applied, in order, when the owner calls process()
// (normally once per frame); entering and leaving a state runs its entry and exit call-backs.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/support.h"

namespace FiniteState {

using Tag = std::int32_t;
using CallBack = std::function<void()>;

// No state.
constexpr Tag kNoState = -1;

class Machine;
class State;

class Event {
public:
    Event(Machine& machine, Tag name);
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Tag name() const { return m_name; }
    void set_name(Tag name) { m_name = name; }
    Machine& machine() const { return m_machine; }

private:
    Machine& m_machine;
    Tag m_name;
};

class State {
public:
    using CallBacks = std::vector<CallBack>;

    // `callBack`, when not empty, becomes the first entry call-back.
    State(Machine& machine, const CallBack& callBack);
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // In this state the event `eventTag` leads to the state `stateTag`. Both must be registered
    // with the machine, and the event must not lead anywhere from this state yet.
    virtual bool add_transition(Tag eventTag, Tag stateTag);
    // The state this event leads to, or kNoState.
    virtual Tag process(const Event& event);
    // Per-frame hook; `data` is the owner's parameter record.
    virtual void update(void* data);
    // Run the entry / exit call-backs in the order they were added.
    virtual void onActivate();
    virtual void onDeactivate();

    void add_onActivateCallBack(const CallBack& callBack) { _add_callback(m_onActivate, callBack); }
    void add_onDeactivateCallBack(const CallBack& callBack) { _add_callback(m_onDeactivate, callBack); }
    void clear_onActivateCallBack() { m_onActivate.clear(); }

    Tag name() const { return m_name; }
    void set_name(Tag name) { m_name = name; }
    Machine& machine() const { return m_machine; }

protected:
    // Appends a call-back; an empty one is ignored.
    virtual void _add_callback(CallBacks& list, const CallBack& callBack);
    static void _run(const CallBacks& list);

private:
    using EventIterator = std::vector<Event*>::const_iterator;
    using StateIterator = std::vector<State*>::const_iterator;
    bool _isvalid(EventIterator i) const;
    bool _isvalid(StateIterator i) const;

    Machine& m_machine;
    std::map<const Event*, Tag> m_transitions;
    Tag m_name = kNoState;
    CallBacks m_onActivate;
    CallBacks m_onDeactivate;
};

class Machine {
public:
    Machine() = default;
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Event& add_event(Tag nameEvent);
    State& add_state(Tag nameState, const CallBack& callBack = CallBack());
    template <class T>
    T& add_state(Tag nameState, const CallBack& callBack = CallBack());

    State& state(Tag nameState);
    template <class T>
    T& state(Tag nameState);
    Event& event(Tag nameEvent);
    State& current_state();
    bool is_started() const { return _currentState != nullptr; }

    // Leaves the current state (if any) and enters this one, also when it is the current one.
    void start(Tag nameState);
    // Queues the event; nothing changes until process().
    void push_event(Tag nameEvent);
    // Applies every queued event in order, including those pushed by call-backs meanwhile.
    void process();
    bool has_pending_events() const { return !_queue.empty(); }

private:
    friend class State;
    using EventIterator = std::vector<Event*>::const_iterator;
    using StateIterator = std::vector<State*>::const_iterator;

    EventIterator _event(Tag nameEvent) const;
    StateIterator _state(Tag nameState) const;
    bool _isvalid(EventIterator i) const { return i != _events.end(); }
    bool _isvalid(StateIterator i) const { return i != _states.end(); }
    void _change(State* next);

    State* _currentState = nullptr;
    std::vector<State*> _states;
    std::vector<Event*> _events;
    std::deque<Event*> _queue;
};

template <class T>
T& Machine::add_state(Tag nameState, const CallBack& callBack) {
    StateIterator i = _state(nameState);
    ML_ASSERT(_isvalid( i ) == false);
    T* created = new T(*this, callBack);
    created->set_name(nameState);
    _states.push_back(created);
    return *created;
}

template <class T>
T& Machine::state(Tag nameState) {
    StateIterator i = _state(nameState);
    ML_ASSERT(i != _states.end());
    return static_cast<T&>(**i);
}

}  // namespace FiniteState

/*
 * Drives a state machine with queued events and checks the order of its exit and entry call-backs,
 * restarts, derived state types and the checks that stop the program on misuse. Fixture wires
 * three states whose call-backs append to one log, so a whole run is compared as a single string.
 * The calls follow a fixed order: events and states are registered, transitions added, the machine
 * started, events pushed, and only process() carries out the changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SupportFixture.h"
#include "support/FiniteStateMachine.h"

using namespace FiniteState;

namespace {

// States and events are numbered separately, both from 0, so A and toB are the same number; the
// machine has to keep them in separate tables. 9 is used below as a number that neither has.
enum : Tag { A, B, C };
enum : Tag { toB, toC, again, back };

// A → B on toB, A → A on again, B → C on toC, C → A on back; every entry and exit is logged.
struct Fixture {
    Machine machine;
    std::string log;

    // Events and states come before the transitions, because add_transition() checks that both its
    // event and its target state are already known.
    Fixture() {
        for (Tag e : {toB, toC, again, back}) machine.add_event(e);
        const char* names = "ABC";
        for (Tag s : {A, B, C}) {
            char n = names[s];
            // The call-backs hold the address of this Fixture, so it must not be copied or moved
            // once built; the letter n is captured by value because it ends with the loop pass.
            State& state = machine.add_state(s, [this, n] { log += std::string("+") + n + " "; });
            state.add_onDeactivateCallBack([this, n] { log += std::string("-") + n + " "; });
        }
        machine.state(A).add_transition(toB, B);
        machine.state(A).add_transition(again, A);
        machine.state(B).add_transition(toC, C);
        machine.state(C).add_transition(back, A);
    }
};

// A state of the owner's own kind, with its per-frame hook.
struct CountingState : State {
    // add_state<CountingState>() is given only a name and a call-back, so a derived state needs
    // this constructor taking the machine and the call-back.
    CountingState(Machine& m, const CallBack& cb) : State(m, cb) {}
    // The caller decides what data points to; here it must be an int, as the cast cannot check it.
    void update(void* data) override { *static_cast<int*>(data) += 1; }
};

}  // namespace

TEST(FiniteStateMachineTest, QueuedEventsRunExitAndEntryCallBacksInOrder) {
    struct Case {
        std::vector<Tag> events;
        std::string log;
        Tag end;
    } cases[] = {
        {{toB, toC}, "-A +B -B +C ", C},           // two changes in one process()
        {{toC}, "", A},                            // no transition from A: discarded
        {{again}, "-A +A ", A},                    // to itself: exit, then entry
        {{toB, toB}, "-A +B ", B},                 // the second toB means nothing in B
        {{toB, toC, back, toB}, "-A +B -B +C -C +A -A +B ", B},
    };
    for (const Case& c : cases) {
        // A new machine for each case, so neither the current state nor queued events carry over.
        Fixture f;
        f.machine.start(A);
        EXPECT_EQ(f.log, "+A ");
        // Drops the "+A " of start(), leaving only what process() causes to be compared.
        f.log.clear();
        for (Tag e : c.events) f.machine.push_event(e);
        EXPECT_EQ(f.log, "") << "nothing changes before process()";
        f.machine.process();
        EXPECT_EQ(f.log, c.log) << "case ending in " << c.end;
        EXPECT_EQ(f.machine.current_state().name(), c.end);
        EXPECT_FALSE(f.machine.has_pending_events());
    }
}

TEST(FiniteStateMachineTest, EventsPushedByCallBacksAreHandledInTheSameProcess) {
    Fixture f;
    // This call-back is added beside the logging one, which still writes "+B ". Handling toB
    // enters B and queues toC, and process() goes on until the queue is empty, so C is reached in
    // one call.
    f.machine.state(B).add_onActivateCallBack([&f] { f.machine.push_event(toC); });
    f.machine.start(A);
    f.log.clear();
    f.machine.push_event(toB);
    f.machine.process();
    EXPECT_EQ(f.log, "-A +B -B +C ");
    EXPECT_EQ(f.machine.current_state().name(), C);
}

TEST(FiniteStateMachineTest, StartingARunningMachineLeavesTheCurrentStateFirst) {
    // The first start() has no state to leave and logs only "+B "; the second logs "-B +B "
    // although B has no transition to itself, so start() does not depend on transitions.
    Fixture f;
    f.machine.start(B);
    f.machine.start(B);
    f.machine.start(C);
    EXPECT_EQ(f.log, "+B -B +B -B +C ");
}

TEST(FiniteStateMachineTest, CallBacksAreOptionalAndDerivedStatesKeepTheirKind) {
    Machine m;
    m.add_event(toB);
    int entries = 0;
    State& plain = m.add_state(A, CallBack());
    CountingState& counting = m.add_state<CountingState>(B, [&entries] { ++entries; });
    // Added before start(A), so entering A would run it if an empty call-back were kept.
    plain.add_onActivateCallBack(CallBack());   // ignored
    plain.add_transition(toB, B);
    m.start(A);
    m.push_event(toB);
    m.process();
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(&m.state<CountingState>(B), &counting);
    int frames = 0;
    // current_state() gives a plain State, so the count reaches 1 only if the virtual update() of
    // CountingState runs.
    m.current_state().update(&frames);
    EXPECT_EQ(frames, 1);

    counting.clear_onActivateCallBack();
    // B is left and entered again here; without the clearing, entries would become 2.
    m.start(B);
    EXPECT_EQ(entries, 1) << "cleared call-backs no longer run";
}

TEST(FiniteStateMachineTest, MisuseFailsItsConsistencyCheck) {
    // In this style the child process runs the test binary afresh up to the death statement
    // instead of going on from a fork, which matters when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each condition is the text of the failing check, spaces included, so rewording a check in
    // the machine means changing its case here. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    struct Case {
        void (*misuse)(Fixture&);
        const char* condition;
    } cases[] = {
        {[](Fixture& f) { f.machine.add_event(toB); }, "_isvalid( _event(nameEvent) ) == false"},
        {[](Fixture& f) { f.machine.add_state(A); }, "_isvalid( _state(nameState) ) == false"},
        {[](Fixture& f) { f.machine.add_state<CountingState>(C); }, "_isvalid( i ) == false"},
        {[](Fixture& f) { f.machine.state(9); }, "_isvalid(i)"},
        {[](Fixture& f) { f.machine.state<CountingState>(9); }, "i != _states.end()"},
        {[](Fixture& f) { f.machine.event(9); }, "_isvalid(i)"},
        {[](Fixture& f) { f.machine.push_event(9); }, "_isvalid(i)"},
        {[](Fixture& f) { f.machine.state(A).add_transition(9, B); }, "_isvalid(i)"},
        {[](Fixture& f) { f.machine.state(A).add_transition(toC, 9); }, "_isvalid(i)"},
        {[](Fixture& f) { f.machine.state(A).add_transition(toB, C); }, "insertRes.second == true"},
        {[](Fixture& f) { f.machine.current_state(); }, "_currentState"},
        {[](Fixture& f) {
             // The event itself is known, so the failure comes from having no current state:
             // start() was not called.
             f.machine.push_event(toB);
             f.machine.process();
         },
         "_currentState"},
        {[](Fixture& f) { f.machine.start(9); }, "_currentState"},
    };
    for (const Case& c : cases) {
        // The Fixture is built inside the statement, so it is made and misused in the child
        // process and the next case is unaffected.
        EXPECT_DEATH(
            {
                Fixture f;
                c.misuse(f);
            },
            support_test::checkMessage(c.condition))
            << c.condition;
    }
}

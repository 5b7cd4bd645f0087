#pragma once
// Timed actions run on a node by the action manager. `step(dt)` advances an action by dt seconds;
// `update(t)` sets the state for progress t in [0, 1]. A finished action is stopped and released.

#include "platform/Ref.h"

namespace platform {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt) = 0;
    virtual void update(float t) {}

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a fixed duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float m_duration = 0.f;
};

// An action spread over its duration: progress = elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }
    ActionInterval* clone() const override = 0;

protected:
    bool initWithDuration(float d);
    float m_elapsed = 0.f;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    ActionInstant* clone() const override = 0;

protected:
    bool m_done = false;
};

}  // namespace platform

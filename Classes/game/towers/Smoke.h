#pragma once
// A smoke trail that follows a node (a rocket) 20 design units behind it. Once the node has left
// the scene the smoke goes transparent and removes itself a second later.

#include "platform/Node.h"
#include "platform/ParticleSmoke.h"
#include "platform/RefPtr.h"

class Smoke : public platform::Node {
public:
    // Seconds the smoke stays after its target has gone.
    static constexpr float kLifetime = 1.0f;
    // Puffs of one trail.
    static constexpr int kParticles = 40;

    // A trail behind `target`, its puffs scaled to about `size` design units; autoreleased. The
    // caller adds it to the scene.
    static Smoke* createSmoke(platform::Node* target, float size);

    void update(float dt) override;

    platform::ParticleSmoke* getEmitter() const { return m_emitter.get(); }
    platform::Node* getTarget() const { return m_target.get(); }
    float getLifetime() const { return m_lifetime; }

private:
    Smoke(platform::Node* target, float size);
    // The emitter behind the target, along its facing.
    void follow();

    platform::RefPtr<platform::ParticleSmoke> m_emitter;
    platform::RefPtr<platform::Node> m_target;
    float m_lifetime = kLifetime;
};

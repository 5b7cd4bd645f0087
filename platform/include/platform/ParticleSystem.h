#pragma once
// A quad particle system: an emitter that sends out textured squares, each living for a while and
// moving, growing, turning and changing colour from its start values to its end values.
//
// Two ways of moving particles:
// * Gravity: each particle leaves at `angle` (degrees, counter-clockwise from +x of the emitter's
//   space) with `speed`, and is pulled by the gravity vector, a radial acceleration (away from the
//   emitter's origin when positive) and a tangential acceleration (counter-clockwise about it when
//   positive).
// * Radius: each particle starts at `angle` from its emission point and circles it at a radius that
//   goes from the start radius to the end radius over its life, turning by `rotatePerSecond` degrees
//   a second (counter-clockwise when positive).
// Every value comes with a variance: a particle takes value + variance × r, r uniform in [−1, 1],
// drawn from the system's own generator (each system seeded from a process-wide sequence when it
// is made, so particles never draw from the game's random numbers).
//
// The system runs through its per-frame update, so the time scale and pausing apply to it. It draws
// one quad per particle, all in one batch; the particle store is allocated for the capacity up front.
// The node's displayed opacity and colour multiply into every particle's colour.

#include <cstdint>
#include <vector>

#include "platform/BlendMode.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"
#include "platform/Texture.h"

namespace platform {

class ParticleSystem : public Node {
public:
    enum class Mode { Gravity, Radius };
    // Where particles live once emitted:
    // Free     — in the world: moving the emitter (or anything above it) leaves them where they are;
    // Relative — in the emitter's parent: they follow the parent but not the emitter's own moves;
    // Grouped  — in the emitter: they move, turn and scale with it.
    enum class PositionType { Free, Relative, Grouped };

    static constexpr float kDurationInfinity = -1.f;
    // As the end size (end radius): keep the start size (start radius) for the whole life.
    static constexpr float kStartSizeEqualToEndSize = -1.f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.f;

    // A system for at most `totalParticles` particles at a time, with every value at its zero
    // default (endless, no emission until a rate is set, white, normal blend, gravity mode).
    // Null when the count is not positive.
    static ParticleSystem* createWithTotalParticles(int totalParticles);
    ~ParticleSystem() override;

    // One living particle, as the system keeps it. `position` is in the emission frame: the
    // emitter's space as it was when the particle was emitted (Free, Relative) or as it is now
    // (Grouped).
    struct Particle {
        Vec2 position;
        Vec2 direction;        // gravity mode: velocity, units per second
        Vec2 origin;           // radius mode: the point it circles
        Color4F color;
        Color4F deltaColor;    // per second
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;  // degrees, clockwise positive like nodes
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
        float radialAccel = 0.f, tangentialAccel = 0.f;                 // gravity mode
        float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;  // radius mode (radians)
        AffineTransform frame;  // emission frame to world (Free) or to the parent (Relative)
    };

    // ---- running
    // Stops emitting; the living particles play out.
    void stopSystem();
    // Starts again from the beginning: no particles, elapsed time 0, emitting.
    void resetSystem();
    // Emitting (the duration has not run out and stopSystem was not called).
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particleCount == m_totalParticles; }
    int getParticleCount() const { return m_particleCount; }
    const Particle& getParticle(int index) const { return m_particles[size_t(index)]; }
    // Where a particle is now in world coordinates (what drawing the running scene shows).
    Vec2 getParticleWorldPosition(int index) const;
    // Seconds the system has been emitting since the last reset.
    float getElapsed() const { return m_elapsed; }
    // Removes the system from its parent once it is stopped and the last particle has died.
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    // Restarts the system's random generator (runs are repeatable for a seed).
    void setRandomSeed(uint64_t seed);

    // ---- emission
    // Capacity. Changing it reallocates the store; living particles beyond the new capacity go.
    void setTotalParticles(int totalParticles);
    int getTotalParticles() const { return m_totalParticles; }
    // Particles per second.
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    float getEmissionRate() const { return m_emissionRate; }
    // Seconds of emission, or kDurationInfinity.
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    void setLife(float seconds) { m_life = seconds; }
    float getLife() const { return m_life; }
    void setLifeVar(float seconds) { m_lifeVar = seconds; }
    float getLifeVar() const { return m_lifeVar; }
    void setAngle(float degrees) { m_angle = degrees; }
    float getAngle() const { return m_angle; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }
    float getAngleVar() const { return m_angleVar; }
    // The emission point in the emitter's space, and how far particles may start from it per axis.
    void setSourcePosition(const Vec2& p) { m_sourcePosition = p; }
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setPosVar(const Vec2& v) { m_posVar = v; }
    const Vec2& getPosVar() const { return m_posVar; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }

    // ---- emitter mode
    void setEmitterMode(Mode mode) { m_mode = mode; }
    Mode getEmitterMode() const { return m_mode; }
    // Gravity mode.
    void setGravity(const Vec2& g) { m_gravity = g; }
    const Vec2& getGravity() const { return m_gravity; }
    void setSpeed(float s) { m_speed = s; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float s) { m_speedVar = s; }
    float getSpeedVar() const { return m_speedVar; }
    void setTangentialAccel(float a) { m_tangentialAccel = a; }
    float getTangentialAccel() const { return m_tangentialAccel; }
    void setTangentialAccelVar(float a) { m_tangentialAccelVar = a; }
    float getTangentialAccelVar() const { return m_tangentialAccelVar; }
    void setRadialAccel(float a) { m_radialAccel = a; }
    float getRadialAccel() const { return m_radialAccel; }
    void setRadialAccelVar(float a) { m_radialAccelVar = a; }
    float getRadialAccelVar() const { return m_radialAccelVar; }
    // Turns each particle to its direction of flight when emitted (gravity mode).
    void setRotationIsDir(bool on) { m_rotationIsDir = on; }
    bool getRotationIsDir() const { return m_rotationIsDir; }
    // Radius mode.
    void setStartRadius(float r) { m_startRadius = r; }
    float getStartRadius() const { return m_startRadius; }
    void setStartRadiusVar(float r) { m_startRadiusVar = r; }
    float getStartRadiusVar() const { return m_startRadiusVar; }
    void setEndRadius(float r) { m_endRadius = r; }
    float getEndRadius() const { return m_endRadius; }
    void setEndRadiusVar(float r) { m_endRadiusVar = r; }
    float getEndRadiusVar() const { return m_endRadiusVar; }
    void setRotatePerSecond(float degrees) { m_rotatePerSecond = degrees; }
    float getRotatePerSecond() const { return m_rotatePerSecond; }
    void setRotatePerSecondVar(float degrees) { m_rotatePerSecondVar = degrees; }
    float getRotatePerSecondVar() const { return m_rotatePerSecondVar; }

    // ---- look
    // Sizes are the side of a particle's square in the emitter's units.
    void setStartSize(float s) { m_startSize = s; }
    float getStartSize() const { return m_startSize; }
    void setStartSizeVar(float s) { m_startSizeVar = s; }
    float getStartSizeVar() const { return m_startSizeVar; }
    void setEndSize(float s) { m_endSize = s; }
    float getEndSize() const { return m_endSize; }
    void setEndSizeVar(float s) { m_endSizeVar = s; }
    float getEndSizeVar() const { return m_endSizeVar; }
    // Spin in degrees, clockwise positive.
    void setStartSpin(float degrees) { m_startSpin = degrees; }
    float getStartSpin() const { return m_startSpin; }
    void setStartSpinVar(float degrees) { m_startSpinVar = degrees; }
    float getStartSpinVar() const { return m_startSpinVar; }
    void setEndSpin(float degrees) { m_endSpin = degrees; }
    float getEndSpin() const { return m_endSpin; }
    void setEndSpinVar(float degrees) { m_endSpinVar = degrees; }
    float getEndSpinVar() const { return m_endSpinVar; }
    // Colours 0..1 per component; each component varies on its own and is clamped to 0..1.
    void setStartColor(const Color4F& c) { m_startColor = c; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColorVar(const Color4F& c) { m_startColorVar = c; }
    const Color4F& getStartColorVar() const { return m_startColorVar; }
    void setEndColor(const Color4F& c) { m_endColor = c; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColorVar(const Color4F& c) { m_endColorVar = c; }
    const Color4F& getEndColorVar() const { return m_endColorVar; }

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }
    void setBlendAdditive(bool additive) { m_blend = additive ? BlendMode::Additive : BlendMode::Normal; }
    bool isBlendAdditive() const { return m_blend == BlendMode::Additive; }

    // The whole texture as each particle's picture. Without a texture (or a frame), particles
    // are soft round dots.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // Only the frame's rectangle of its texture (a null frame, or one without a texture, clears it).
    void setSpriteFrame(SpriteFrame* frame);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ParticleSystem();
    // Sets up the store for `totalParticles` and schedules the update. Presets override it to add
    // their settings (calling this first).
    virtual bool initWithTotalParticles(int totalParticles);

    template <class T>
    static T* createPreset(T* system, int totalParticles) {
        if (!static_cast<ParticleSystem*>(system)->initWithTotalParticles(totalParticles)) {
            delete system;
            return nullptr;
        }
        system->autorelease();
        return system;
    }

private:
    void addParticle(const AffineTransform& frame);
    // Uniform in [−1, 1] and in [0, 1).
    float randomMinus1To1();
    float random01();
    // Emission frame to the space that `transform` maps from the emitter's parent (or the world).
    AffineTransform baseTransform(const AffineTransform& transform) const;

    std::vector<Particle> m_particles;
    int m_particleCount = 0;
    int m_totalParticles = 0;
    float m_emitCounter = 0.f;
    float m_elapsed = 0.f;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    uint64_t m_randomState = 0;

    float m_emissionRate = 0.f;
    float m_duration = kDurationInfinity;
    float m_life = 0.f, m_lifeVar = 0.f;
    float m_angle = 0.f, m_angleVar = 0.f;
    Vec2 m_sourcePosition, m_posVar;
    PositionType m_positionType = PositionType::Free;

    Mode m_mode = Mode::Gravity;
    Vec2 m_gravity;
    float m_speed = 0.f, m_speedVar = 0.f;
    float m_tangentialAccel = 0.f, m_tangentialAccelVar = 0.f;
    float m_radialAccel = 0.f, m_radialAccelVar = 0.f;
    bool m_rotationIsDir = false;
    float m_startRadius = 0.f, m_startRadiusVar = 0.f;
    float m_endRadius = 0.f, m_endRadiusVar = 0.f;
    float m_rotatePerSecond = 0.f, m_rotatePerSecondVar = 0.f;

    float m_startSize = 0.f, m_startSizeVar = 0.f;
    float m_endSize = 0.f, m_endSizeVar = 0.f;
    float m_startSpin = 0.f, m_startSpinVar = 0.f;
    float m_endSpin = 0.f, m_endSpinVar = 0.f;
    Color4F m_startColor, m_startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F m_endColor, m_endColorVar{0.f, 0.f, 0.f, 0.f};

    BlendMode m_blend = BlendMode::Normal;
    RefPtr<Texture> m_texture;
    float m_u0 = 0.f, m_v0 = 0.f, m_u1 = 1.f, m_v1 = 1.f;   // the picture's texture coordinates
};

}  // namespace platform

/*
 * Simulates and draws a bounded pool of particles. update emits new ones at the set rate, ages and
 * moves the live ones, and can take the node out of its parent once a stopped system has run
 * empty; draw turns the visible ones into coloured quads. Live particles fill the front of
 * m_particles, slots 0 to m_particleCount - 1. Free and Relative particles keep the matrix the
 * node had when they were emitted, so later moves of the node itself leave them behind, while
 * Grouped ones follow it.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Director.h"
#include "platform/Renderer.h"
#include "platform/Vertex.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.f;

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// The added 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.f + 0.5f); }

Color4F variedColor(const Color4F& c, const Color4F& var, float r0, float r1, float r2, float r3) {
    return Color4F(clamp01(c.r + var.r * r0), clamp01(c.g + var.g * r1), clamp01(c.b + var.b * r2),
                   clamp01(c.a + var.a * r3));
}

// True when the matrix flattens the plane, as a scale of 0 does, and so has no inverse.
bool isDegenerate(const AffineTransform& t) { return t.a * t.d - t.b * t.c == 0.f; }

// The picture of particles without a texture: a white dot whose alpha falls off smoothly to the rim.
// One is shared by every system and made again when the window's renderer changes.
Texture* defaultDotTexture() {
    static RefPtr<Texture> s_texture;
    static Renderer* s_owner = nullptr;
    Renderer* current = Director::getInstance()->getRenderer();
    if (!current) return nullptr;
    if (s_texture && s_owner == current) return s_texture.get();
    constexpr int kSide = 32;
    unsigned char pixels[kSide * kSide * 4];
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Maps pixel centres into -1 to 1: x = 0 gives -0.96875 and x = 31 gives 0.96875. A
            // corner lies farther than 1 from the centre, so its fall is cut to 0 and it is fully
            // transparent.
            float dx = (x + 0.5f) / (kSide * 0.5f) - 1.f, dy = (y + 0.5f) / (kSide * 0.5f) - 1.f;
            float fall = std::max(0.f, 1.f - (dx * dx + dy * dy));
            unsigned char* px = pixels + (y * kSide + x) * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = toByte(fall * fall);
        }
    }
    s_texture = Texture::createFromPixels(pixels, kSide, kSide);
    s_owner = current;
    return s_texture.get();
}

}  // namespace

namespace {
// Each system gets its own seed from a process-wide sequence: particles only show, so they take
// nothing from the random numbers that run the game.
uint64_t nextParticleSeed() {
    static uint64_t counter = 0;
    // The counter starts from 0 in each run, so the same order of creation gives the same seeds.
    uint64_t z = (++counter) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

ParticleSystem::ParticleSystem() : m_randomState(nextParticleSeed()) {}

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    return createPreset(new ParticleSystem(), totalParticles);
}

bool ParticleSystem::initWithTotalParticles(int totalParticles) {
    if (totalParticles <= 0) return false;
    setTotalParticles(totalParticles);
    scheduleUpdate();
    return true;
}

// Shrinking drops the particles at the end of the live range; growing keeps those alive and adds
// free slots.
void ParticleSystem::setTotalParticles(int totalParticles) {
    totalParticles = std::max(totalParticles, 0);
    m_particles.resize(size_t(totalParticles));
    m_totalParticles = totalParticles;
    m_particleCount = std::min(m_particleCount, totalParticles);
}

void ParticleSystem::setRandomSeed(uint64_t seed) { m_randomState = seed; }

float ParticleSystem::random01() {
    // splitmix64: small state, good enough spread for particles.
    uint64_t z = (m_randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, and scales them by 1 / 2^24, so the
    // result runs from 0 to just under 1.
    return float(z >> 40) * (1.f / 16777216.f);
}

float ParticleSystem::randomMinus1To1() { return random01() * 2.f - 1.f; }

void ParticleSystem::setTexture(Texture* texture) {
    m_texture = texture;
    m_u0 = m_v0 = 0.f;
    m_u1 = m_v1 = 1.f;
}

void ParticleSystem::setSpriteFrame(SpriteFrame* frame) {
    Texture* texture = frame ? frame->getTexture() : nullptr;
    setTexture(texture);
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const Rect& r = frame->getRect();
    float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
    // Must follow setTexture, which sets the range back to the whole picture. A frame from x 64 to
    // 96 in a texture 256 wide gives u from 0.25 to 0.375.
    m_u0 = r.getMinX() / w;
    m_u1 = r.getMaxX() / w;
    m_v0 = r.getMinY() / h;
    m_v1 = r.getMaxY() / h;
}

// Ends emission; update goes on moving the particles still alive until their time runs out.
// resetSystem, by contrast, drops them at once.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0.f;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.f;
    m_emitCounter = 0.f;
    m_particleCount = 0;
}

// The caller must make sure that a slot is free. Slots are reused, so fields of the other emitter
// mode may hold old values. Random numbers are drawn in sequence, so with a fixed seed an added or
// moved draw changes the particles that follow.
void ParticleSystem::addParticle(const AffineTransform& frame) {
    Particle& p = m_particles[size_t(m_particleCount++)];

    p.timeToLive = std::max(0.f, m_life + m_lifeVar * randomMinus1To1());
    // Turns a total change into a rate: with a life of 2 s, going from size 30 to 10 gives -20 *
    // 0.5 = -10 per second. A life of 0 gets rates of 0 instead of a division by zero, and update
    // removes such a particle in the call that emitted it.
    const float perSecond = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;

    Vec2 start(m_sourcePosition.x + m_posVar.x * randomMinus1To1(),
               m_sourcePosition.y + m_posVar.y * randomMinus1To1());

    float r0 = randomMinus1To1(), r1 = randomMinus1To1(), r2 = randomMinus1To1(), r3 = randomMinus1To1();
    Color4F startColor = variedColor(m_startColor, m_startColorVar, r0, r1, r2, r3);
    r0 = randomMinus1To1(), r1 = randomMinus1To1(), r2 = randomMinus1To1(), r3 = randomMinus1To1();
    Color4F endColor = variedColor(m_endColor, m_endColorVar, r0, r1, r2, r3);
    p.color = startColor;
    p.deltaColor = Color4F((endColor.r - startColor.r) * perSecond, (endColor.g - startColor.g) * perSecond,
                           (endColor.b - startColor.b) * perSecond, (endColor.a - startColor.a) * perSecond);

    float startSize = std::max(0.f, m_startSize + m_startSizeVar * randomMinus1To1());
    p.size = startSize;
    if (m_endSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0.f;
    } else {
        float endSize = std::max(0.f, m_endSize + m_endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - startSize) * perSecond;
    }

    float startSpin = m_startSpin + m_startSpinVar * randomMinus1To1();
    float endSpin = m_endSpin + m_endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    const float angle = (m_angle + m_angleVar * randomMinus1To1()) * kDegToRad;
    if (m_mode == Mode::Gravity) {
        float speed = m_speed + m_speedVar * randomMinus1To1();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.position = start;
        p.origin = start;
        p.radialAccel = m_radialAccel + m_radialAccelVar * randomMinus1To1();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomMinus1To1();
        // The direction's angle runs counter-clockwise while draw turns clockwise, hence the
        // minus: a particle leaving straight up, at 90 degrees, gets rotation -90. Later changes
        // of direction do not alter it; deltaRotation does.
        if (m_rotationIsDir && !p.direction.isZero())
            p.rotation = -std::atan2(p.direction.y, p.direction.x) / kDegToRad;
    } else {
        float startRadius = m_startRadius + m_startRadiusVar * randomMinus1To1();
        float endRadius = m_endRadius == kStartRadiusEqualToEndRadius
                              ? startRadius
                              : m_endRadius + m_endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.angle = angle;
        // Despite the field's name the value is in radians per second, as update adds it to
        // p.angle, which is in radians.
        p.degreesPerSecond = (m_rotatePerSecond + m_rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
        p.origin = start;
        p.position = start + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
        p.direction = Vec2();
    }
    p.frame = frame;
}

void ParticleSystem::update(float dt) {
    if (m_active && m_emissionRate > 0.f) {
        const float interval = 1.f / m_emissionRate;
        if (m_particleCount < m_totalParticles) {
            // Time builds up across updates and is paid out in whole intervals. At 20 particles
            // per second the interval is 0.05 s, so an update of 0.12 s emits 2 and carries over
            // 0.02 s. Both share one frame matrix, which is computed when something is due.
            m_emitCounter += dt;
            if (m_emitCounter >= interval) {
                AffineTransform frame;
                if (m_positionType == PositionType::Free) frame = getNodeToWorldTransform();
                else if (m_positionType == PositionType::Relative) frame = getNodeToParentTransform();
                while (m_particleCount < m_totalParticles && m_emitCounter >= interval) {
                    addParticle(frame);
                    m_emitCounter -= interval;
                }
            }
        }
        // A full system does not save up emissions for later bursts.
        if (m_particleCount == m_totalParticles) m_emitCounter = 0.f;
    }
    m_elapsed += dt;
    if (m_active && m_duration != kDurationInfinity && m_elapsed > m_duration) stopSystem();

    const bool gravity = m_mode == Mode::Gravity;
    // i stays put after a death, because the slot now holds a particle that has not been stepped
    // yet. With 5 alive and slot 1 dying, slot 4 is copied into 1, the count drops to 4 and slot 1
    // is handled next. Slots are therefore not in order of age.
    for (int i = 0; i < m_particleCount;) {
        Particle& p = m_particles[size_t(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle takes the dead one's place.
            if (i != m_particleCount - 1) p = m_particles[size_t(m_particleCount - 1)];
            --m_particleCount;
            continue;
        }
        if (gravity) {
            // Radial runs from the origin of the particle's space, not from p.origin; tangential
            // is the same vector turned 90 degrees counter-clockwise.
            Vec2 radial = p.position.normalized();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_gravity;
            // Velocity changes before position: 60 upwards with gravity 40 and a dt of 0.1 becomes
            // 64, and the particle moves by 6.4.
            p.direction += accel * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = p.origin + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // A system that has reached its duration stays in the tree until its last particle is dead.
    if (!m_active && m_particleCount == 0 && m_autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        // Kept alive to the end of the frame: the parent may hold the last reference.
        retain();
        autorelease();
        removeFromParent();
    }
}

// index must lie within the live range. Relative joins the stored frame to the parent's present
// world transform, so moving the parent carries the particles along.
Vec2 ParticleSystem::getParticleWorldPosition(int index) const {
    const Particle& p = m_particles[size_t(index)];
    switch (m_positionType) {
        case PositionType::Free: return p.frame.apply(p.position);
        case PositionType::Relative: {
            AffineTransform parent = getParent() ? getParent()->getNodeToWorldTransform() : AffineTransform();
            return (parent * p.frame).apply(p.position);
        }
        case PositionType::Grouped: break;
    }
    return getNodeToWorldTransform().apply(p.position);
}

AffineTransform ParticleSystem::baseTransform(const AffineTransform& transform) const {
    // `transform` is this node's drawing transform. Undoing this node's own part of it gives the
    // space the emission frames map into; the result is the identity when the running scene is
    // drawn (Free), or the parent's drawing transform (Relative).
    if (m_positionType == PositionType::Free) {
        AffineTransform world = getNodeToWorldTransform();
        return isDegenerate(world) ? AffineTransform() : transform * world.inverted();
    }
    const AffineTransform& local = getNodeToParentTransform();
    // The drawing transform is the parent's part times local, so the inverse of local on the right
    // leaves the parent's part. A scale of 0 has no inverse, hence the way round through the
    // parent's world transform.
    if (!isDegenerate(local)) return transform * local.inverted();
    return getParent() ? getParent()->getNodeToWorldTransform() : AffineTransform();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_particleCount == 0 || m_displayedOpacity == 0) return;
    Texture* texture = m_texture ? m_texture.get() : defaultDotTexture();
    float u0 = m_u0, v0 = m_v0, u1 = m_u1, v1 = m_v1;
    if (!m_texture) u0 = v0 = 0.f, u1 = v1 = 1.f;

    const bool grouped = m_positionType == PositionType::Grouped;
    const AffineTransform base = grouped ? transform : baseTransform(transform);
    const float opacity = m_displayedOpacity / 255.f;
    const float tintR = m_displayedColor.r / 255.f, tintG = m_displayedColor.g / 255.f,
                tintB = m_displayedColor.b / 255.f;

    Vertex quad[4];
    // Texture corners hold for the whole loop, while positions and colours are rewritten for each
    // particle. Unrotated, the order is bottom left, bottom right, top left, top right, with v1 on
    // the lower edge.
    quad[0].u = u0, quad[0].v = v1;
    quad[1].u = u1, quad[1].v = v1;
    quad[2].u = u0, quad[2].v = v0;
    quad[3].u = u1, quad[3].v = v0;

    for (int i = 0; i < m_particleCount; ++i) {
        const Particle& p = m_particles[size_t(i)];
        const uint8_t a = toByte(p.color.a * opacity);
        if (a == 0 || p.size <= 0.f) continue;
        const AffineTransform m = grouped ? base : base * p.frame;

        // Half of the square's sides, turned clockwise by the particle's rotation.
        const float half = p.size * 0.5f;
        Vec2 ex(half, 0.f), ey(0.f, half);
        if (p.rotation != 0.f) {
            const float rad = p.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
            // At 90 degrees ex becomes (0, -half) and ey becomes (half, 0): the right-hand side
            // now points down.
            ex = Vec2(half * cs, -half * sn);
            ey = Vec2(half * sn, half * cs);
        }
        const Vec2 c = m.apply(p.position), x = m.applyVector(ex), y = m.applyVector(ey);
        quad[0].x = c.x - x.x - y.x, quad[0].y = c.y - x.y - y.y;
        quad[1].x = c.x + x.x - y.x, quad[1].y = c.y + x.y - y.y;
        quad[2].x = c.x - x.x + y.x, quad[2].y = c.y - x.y + y.y;
        quad[3].x = c.x + x.x + y.x, quad[3].y = c.y + x.y + y.y;

        const uint8_t r = toByte(p.color.r * tintR), g = toByte(p.color.g * tintG), b = toByte(p.color.b * tintB);
        for (Vertex& v : quad) v.r = r, v.g = g, v.b = b, v.a = a;
        renderer.drawQuad(texture, m_blend, quad);
    }
}

}  // namespace platform

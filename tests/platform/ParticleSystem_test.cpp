/*
 * Checks a particle emitter by stepping the fixture's director in fixed frames and reading back
 * particle counts, single particles' values, world positions and pixels of drawn frames. Many
 * tests start from the same plain white emitter, change a few of its settings and then step, so
 * the settings are in place before the first particle is born. Expected counts and positions
 * follow from the number of frames, so rates, lives and frame counts depend on each other and
 * change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "DrawFixture.h"
#include "platform/ParticleFire.h"
#include "platform/ParticleSmoke.h"
#include "platform/ParticleSystem.h"
#include "platform/RefPtr.h"

using namespace platform;

namespace {

// At this step a rate of 45 a second emits one particle a frame and 0.2 s is 9 frames, which keeps
// many expected values whole.
constexpr float kDt = 1.f / 45.f;

class ParticleSystemTest : public DrawFixture {
protected:
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) director->stepFrame(kDt);
    }

    // A system of still, long-lived white particles that emits `rate` a second into `parent`.
    ParticleSystem* still(float rate, int total = 100, Node* parent = nullptr) {
        ParticleSystem* ps = ParticleSystem::createWithTotalParticles(total);
        ps->setEmissionRate(rate);
        // Longer than any test here runs, so unless a test shortens it no particle dies and the
        // count is the number emitted.
        ps->setLife(100.f);
        ps->setStartSize(20.f);
        ps->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
        (parent ? parent : scene)->addChild(ps);
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsCapacity) {
    struct Case {
        float rate;
        int total;
        int frames;
        int expected;
    };
    // The first row emits 50 / 45 × 10 = 11.1 particles, and the fraction does not count yet. The
    // fourth is due 1000 / 45 = 22 particles in its first frame, already more than its 20.
    const Case cases[] = {
        {10.f, 100, 50, 11},    // 1.11 s at 10 a second
        {45.f, 100, 10, 10},    // one a frame
        {90.f, 100, 10, 20},    // two a frame
        {1000.f, 20, 3, 20},    // the capacity caps a fast emitter
        {0.f, 100, 20, 0},      // no rate, no particles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", total " << c.total);
        ParticleSystem* ps = still(c.rate, c.total);
        steps(c.frames);
        EXPECT_EQ(ps->getParticleCount(), c.expected);
        EXPECT_EQ(ps->isFull(), c.expected == c.total);
        ps->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, AFullSystemRefillsAsParticlesDieWithoutABurst) {
    // 10 particles of 0.5 s at 1000 a second: full at once, and it stays at most full while the
    // first generation dies and the next replaces it.
    ParticleSystem* ps = still(1000.f, 10);
    ps->setLife(0.5f);
    steps(1);
    EXPECT_EQ(ps->getParticleCount(), 10);
    // 60 frames are 1.33 s, over twice the life of 0.5 s, so the limit is checked through two
    // changes of generation. Emission held back while the system was full must not come out later
    // as extra particles.
    for (int i = 0; i < 60; ++i) {
        director->stepFrame(kDt);
        EXPECT_LE(ps->getParticleCount(), 10);
    }
    EXPECT_GE(ps->getParticleCount(), 9) << "dead particles are replaced on the next frame";
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAutoRemoveWaitsForTheLastParticle) {
    // RefPtr keeps both systems readable after the scene lets go of them, which the checks on the
    // removed one need. The two differ in auto-remove alone, so the kept one shows what that
    // setting changes.
    RefPtr<ParticleSystem> kept(still(20.f));
    kept->setDuration(0.5f);
    kept->setLife(0.3f);
    RefPtr<ParticleSystem> removed(still(20.f));
    removed->setDuration(0.5f);
    removed->setLife(0.3f);
    removed->setAutoRemoveOnFinish(true);

    steps(22);   // 0.489 s
    EXPECT_TRUE(removed->isActive());
    steps(1);    // 0.511 s
    EXPECT_FALSE(removed->isActive());
    const int emitted = removed->getParticleCount();
    // 0.3 s at 20 a second is 6 living particles, with one either way for how births and deaths
    // fall on frames.
    EXPECT_GE(emitted, 5);
    EXPECT_LE(emitted, 7) << "only the last 0.3 s of emission is still alive";
    // Each count is compared with that of the frame before, so a rise in any of these frames
    // fails.
    for (int i = 0, last = emitted; i < 5; ++i) {
        steps(1);
        EXPECT_LE(removed->getParticleCount(), last) << "no emission after the duration";
        last = removed->getParticleCount();
    }

    steps(10);   // past 0.5 + 0.3 s: the last particle is gone
    EXPECT_EQ(removed->getParticleCount(), 0);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(kept->getParticleCount(), 0);
    EXPECT_EQ(kept->getParent(), scene) << "without auto-remove the system stays";

    // The duration has run out, so the system would stay idle without the reset. Five frames are
    // then 0.11 s, enough for two particles at 20 a second.
    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    steps(5);
    EXPECT_GT(kept->getParticleCount(), 0) << "a reset system emits again";
}

TEST_F(ParticleSystemTest, StopSystemLetsLivingParticlesPlayOut) {
    ParticleSystem* ps = still(45.f);
    // 9 frames, more than the 5 of emission, so none of the five has died when the system is
    // stopped.
    ps->setLife(0.2f);
    steps(5);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 5);
    steps(5);   // the oldest is 10 frames old, the youngest 6
    // A life of 9 frames lies between those two ages, so some have died and some have not.
    EXPECT_GT(ps->getParticleCount(), 0);
    EXPECT_LT(ps->getParticleCount(), 5);
    steps(10);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getParent(), scene);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatParticlesFollow) {
    // A holder at (100, 100) carries the emitter at (50, 0); one still particle is emitted there.
    // Then the emitter moves by (200, 0) and the holder by (0, 100).
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 expected;
    };
    // Free keeps the birth place, (100 + 50, 100 + 0). Relative keeps the place in the holder,
    // (50, 0), and so follows the holder to (100, 200). Grouped keeps the place in the emitter and
    // lands at (250 + 100, 0 + 200).
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, Vec2(150.f, 100.f)},
        {ParticleSystem::PositionType::Relative, Vec2(150.f, 200.f)},
        {ParticleSystem::PositionType::Grouped, Vec2(350.f, 200.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position type " << int(c.type));
        Node* holder = Node::create();
        holder->setPosition(100.f, 100.f);
        scene->addChild(holder);
        // The rate fills a capacity of one in the first frame, and the living particle then blocks
        // further births, so index 0 is still the same particle after the move.
        ParticleSystem* ps = still(1000.f, 1, holder);
        ps->setPositionType(c.type);
        ps->setPosition(50.f, 0.f);
        ps->setStartColor(Color4F(1.f, 0.f, 0.f, 1.f));
        ps->setEndColor(Color4F(1.f, 0.f, 0.f, 1.f));
        steps(1);
        ASSERT_EQ(ps->getParticleCount(), 1);
        ps->setPosition(250.f, 0.f);
        holder->setPosition(100.f, 200.f);
        steps(1);

        Vec2 at = ps->getParticleWorldPosition(0);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
        // And the drawing shows it there, not at the other candidates.
        Picture p = frame();
        EXPECT_GT(p.at(c.expected.x, c.expected.y).r, 200);
        // The candidates are at least 100 units apart and the particle is 20 wide, so it cannot
        // touch two of them.
        for (const Case& other : cases) {
            if (other.type != c.type) {
                EXPECT_LT(p.at(other.expected.x, other.expected.y).r, 20);
            }
        }
        holder->removeFromParent();
    }
}

// Distances come from 9 frames: the speed of 90 gives 18 units, and 90 degrees a second gives 18
// degrees. This holds because a particle ages a full frame in the same step that emits it.
TEST_F(ParticleSystemTest, ParticlesMoveInTheEmittersSpace) {
    // 0.2 s after emission at the emitter's origin (at (400, 300) of the scene).
    struct Case {
        const char* name;
        std::function<void(ParticleSystem*)> setup;
        Vec2 expected;   // world position
    };
    const float r18 = 18.f * 3.14159265f / 180.f;
    const Case cases[] = {
        {"angle 0 goes along +x", [](ParticleSystem* ps) { ps->setAngle(0.f); }, Vec2(418.f, 300.f)},
        {"angle 90 goes up (counter-clockwise)", [](ParticleSystem* ps) { ps->setAngle(90.f); }, Vec2(400.f, 318.f)},
        {"the emitter's rotation turns the angle",
         [](ParticleSystem* ps) {
             ps->setAngle(90.f);
             ps->setRotation(90.f);   // clockwise: the emitter's +y is the world's +x
         },
         Vec2(418.f, 300.f)},
        {"the emitter's scale scales the speed",
         [](ParticleSystem* ps) {
             ps->setAngle(0.f);
             ps->setScale(2.f);
         },
         Vec2(436.f, 300.f)},
        {"radius mode circles the emission point",
         [](ParticleSystem* ps) {
             // The speed set for each row has no effect here: the particle stays 30 units from the
             // emitter and turns 18 degrees, to about (428.5, 309.3).
             ps->setEmitterMode(ParticleSystem::Mode::Radius);
             ps->setStartRadius(30.f);
             ps->setEndRadius(ParticleSystem::kStartRadiusEqualToEndRadius);
             ps->setRotatePerSecond(90.f);
         },
         Vec2(400.f + 30.f * std::cos(r18), 300.f + 30.f * std::sin(r18))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = still(1000.f, 1);
        ps->setPosition(400.f, 300.f);
        ps->setSpeed(90.f);
        // Runs after the common settings, so a row can override them, and before the first step,
        // which emits the particle.
        c.setup(ps);
        steps(9);
        ASSERT_EQ(ps->getParticleCount(), 1);
        Vec2 at = ps->getParticleWorldPosition(0);
        EXPECT_NEAR(at.x, c.expected.x, 0.05f);
        EXPECT_NEAR(at.y, c.expected.y, 0.05f);
        ps->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TimeScaleAndPauseApply) {
    ParticleSystem* ps = still(10.f);
    director->setTimeScale(2.f);
    steps(25);   // 1.11 s of particle time
    EXPECT_EQ(ps->getParticleCount(), 11);
    EXPECT_NEAR(ps->getElapsed(), 25 * kDt * 2.f, 1e-4f);

    ps->pause();
    const float age = ps->getParticle(0).timeToLive;
    steps(30);
    EXPECT_EQ(ps->getParticleCount(), 11);
    EXPECT_EQ(ps->getParticle(0).timeToLive, age) << "a paused system's particles do not age";

    ps->resume();
    director->setTimeScale(1.f);
    // Together with the time before the pause this is 1.31 s at 10 a second, 13.1 particles. The
    // 30 paused frames must not count, or more would appear here.
    steps(9);   // 0.2 s more
    EXPECT_EQ(ps->getParticleCount(), 13);
}

TEST_F(ParticleSystemTest, ValuesGoFromStartToEndOverTheLife) {
    // One particle of 20 frames' life, read after 10 (half) and after its death.
    using Particle = ParticleSystem::Particle;
    struct Case {
        const char* name;
        std::function<void(ParticleSystem*)> setup;
        std::function<float(const Particle&)> read;
        float atHalf;
    };
    // Each half value is the mean of start and end: alpha from 0.2 to 1 gives 0.6, spin from 0 to
    // -90 gives -45.
    const Case cases[] = {
        {"red",
         [](ParticleSystem* ps) {
             ps->setStartColor(Color4F(1.f, 0.f, 0.f, 1.f));
             ps->setEndColor(Color4F(0.f, 0.f, 0.f, 1.f));
         },
         [](const Particle& p) { return p.color.r; }, 0.5f},
        {"alpha",
         [](ParticleSystem* ps) {
             ps->setStartColor(Color4F(1.f, 1.f, 1.f, 0.2f));
             ps->setEndColor(Color4F(1.f, 1.f, 1.f, 1.f));
         },
         [](const Particle& p) { return p.color.a; }, 0.6f},
        {"size", [](ParticleSystem* ps) { ps->setStartSize(10.f), ps->setEndSize(30.f); },
         [](const Particle& p) { return p.size; }, 20.f},
        {"end size -1 keeps the start size",
         [](ParticleSystem* ps) { ps->setStartSize(10.f), ps->setEndSize(ParticleSystem::kStartSizeEqualToEndSize); },
         [](const Particle& p) { return p.size; }, 10.f},
        {"spin", [](ParticleSystem* ps) { ps->setStartSpin(0.f), ps->setEndSpin(-90.f); },
         [](const Particle& p) { return p.rotation; }, -45.f},
        {"radius",
         [](ParticleSystem* ps) {
             ps->setEmitterMode(ParticleSystem::Mode::Radius);
             ps->setStartRadius(100.f);
             ps->setEndRadius(0.f);
         },
         [](const Particle& p) { return p.radius; }, 50.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = still(1000.f, 1);
        ps->setLife(20 * kDt);
        c.setup(ps);
        // The first step emits the particle and ages it by one frame, so the 9 steps below bring
        // it to 10 of its 20.
        steps(1);
        // Emission has to stop here, since at this rate a new particle would take the dead one's
        // place and the count would not be seen at 0.
        ps->stopSystem();   // just the one particle
        steps(9);
        ASSERT_EQ(ps->getParticleCount(), 1);
        EXPECT_NEAR(c.read(ps->getParticle(0)), c.atHalf, 1e-3f);
        EXPECT_NEAR(ps->getParticle(0).timeToLive, 10 * kDt, 1e-4f);
        steps(9);
        EXPECT_EQ(ps->getParticleCount(), 1);
        // Frame 21. Stepping over frame 20 keeps rounding in the sum of the steps from deciding
        // whether the particle is dead.
        steps(2);
        EXPECT_EQ(ps->getParticleCount(), 0);
        ps->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, VariancesAreRepeatableForASeed) {
    // Runs a new fire from its seed for 10 frames and returns x and size of each particle in turn.
    // The seed is set before the first step, in which births begin to use random values.
    auto positions = [&](uint64_t seed) {
        ParticleFire* fire = ParticleFire::createWithTotalParticles(30);
        fire->setRandomSeed(seed);
        scene->addChild(fire);
        steps(10);
        std::vector<float> out;
        for (int i = 0; i < fire->getParticleCount(); ++i) {
            out.push_back(fire->getParticle(i).position.x);
            out.push_back(fire->getParticle(i).size);
        }
        fire->removeFromParent();
        return out;
    };
    std::vector<float> a = positions(7), b = positions(7), c = positions(8);
    // Two empty lists would be equal too and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, DrawsAllParticlesInOneBatchWithTheNodesOpacity) {
    ParticleFire* fire = ParticleFire::createWithTotalParticles(50);
    fire->setPosition(600.f, 300.f);
    scene->addChild(fire);
    steps(45);
    ASSERT_GT(fire->getParticleCount(), 30);

    director->drawScene();
    EXPECT_EQ(renderer()->getBatchCount(), 1);

    fire->setOpacity(0);   // a fully transparent emitter draws nothing
    director->drawScene();
    EXPECT_EQ(renderer()->getBatchCount(), 0);
}

TEST_F(ParticleSystemTest, PresetsDrawAdditiveFireAndNormalSmoke) {
    ParticleFire* fire = ParticleFire::createWithTotalParticles(100);
    ParticleSmoke* smoke = ParticleSmoke::createWithTotalParticles(100);
    ASSERT_TRUE(fire && smoke);
    EXPECT_TRUE(fire->isBlendAdditive());
    EXPECT_FALSE(smoke->isBlendAdditive());
    EXPECT_EQ(fire->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_GT(fire->getGravity().y, 0.f);
    EXPECT_GT(smoke->getEndSize(), smoke->getStartSize());
    EXPECT_EQ(ParticleFire::createWithTotalParticles(0), nullptr);

    // Fixed seeds: the probes below read single pixels of random particles.
    fire->setRandomSeed(7);
    smoke->setRandomSeed(7);
    fire->setPosition(300.f, 300.f);
    smoke->setPosition(900.f, 300.f);
    scene->addChild(fire);
    scene->addChild(smoke);
    steps(90);
    EXPECT_TRUE(fire->isActive());
    Picture p = frame();
    Rgba flame = p.at(300.f, 330.f), puff = p.at(900.f, 340.f);
    EXPECT_GT(flame.r, 120) << flame;
    EXPECT_GT(flame.r, flame.b + 60) << "fire is orange-red: " << flame;
    EXPECT_GT(puff.r, 30) << puff;
    EXPECT_LT(std::abs(puff.r - puff.b), 12) << "smoke is grey: " << puff;
}

}  // namespace

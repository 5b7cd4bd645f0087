/*
 * Checks two tables keyed by creep kind: a factory that builds a unit from a kind name, and a
 * catalogue that reads the parameters and effect record of each kind from XML. In both, the first
 * entry for a name wins and later ones can't replace it. The catalogue is tried on a small file
 * written on the spot and then on the shipped one, where the kinds are mostly compared with each
 * other instead of with fixed numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "BoardFixture.h"
#include "game/mlCreepFactory.h"
#include "game/mlFactory.h"
#include "platform/AutoreleasePool.h"
#include "support/resources.h"

using namespace board_test;

namespace {

// Counts its living instances, so the test can see the moment when draining the pool or the last
// release destroys one.
class Heavy : public mlObject {
public:
    static inline int alive = 0;
    Heavy() { ++alive; }
    ~Heavy() override { --alive; }
};
// Differs from Heavy only in type, which lets dynamic_cast tell which registration built a unit.
class Light : public mlObject {};

// The process id keeps test processes that run side by side from overwriting each other's file.
// The stream is a temporary, so the text is flushed and closed before the path is returned. The
// directory must exist already, since opening a stream doesn't create it.
std::string writeCatalogue(const std::string& text) {
    std::string path = std::string(ISLE_BINARY_DIR) + "/test-tmp/creeps-" + std::to_string(::getpid()) + ".xml";
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(mlFactoryTest, UnitsAreBuiltByKindNameAndTheFirstRegistrationStays) {
    mlFactory factory;
    factory.registerClass<Heavy>("tank");
    // The name is already taken, so this call has no effect and the tank built below is still a
    // Heavy.
    factory.registerClass<Light>("tank");
    factory.registerClass<Light>("car0");
    factory.registerClass<Light>("car1");

    mlObject* tank = factory.buildRaw("tank");
    EXPECT_NE(dynamic_cast<Heavy*>(tank), nullptr);
    mlObject* car = factory.buildRaw("car1");
    EXPECT_NE(dynamic_cast<Light*>(car), nullptr);
    EXPECT_NE(car, factory.buildRaw("car1")) << "a fresh unit every time";

    // Built units belong to the autorelease pool: kept only if somebody takes a reference.
    mlObject* kept = factory.buildRaw("tank");
    kept->retain();
    // These two are tank and kept. Draining the pool drops its reference to each, which destroys
    // tank and leaves kept alive through the extra retain. The pointer tank must not be used after
    // that.
    EXPECT_EQ(Heavy::alive, 2);
    platform::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Heavy::alive, 1);
    kept->release();
    EXPECT_EQ(Heavy::alive, 0);

    // An unknown name ends the process at the lookup check and gives no null to test for, so a
    // kind has to be registered before it is built.
    EXPECT_DEATH(factory.buildRaw("tank3"), checkMessage("i != m_classes.end()"));
}

TEST(mlCreepFactoryTest, TheFirstValueOfAParameterWinsAndLaterKindsOnlyAdd) {
    // The marine is described twice, under different element names. An attribute beats a param
    // child of the same name, so health is 100 and not 50, and the first unitlayer wins over the
    // second. The soldier element contributes only bodytype; its health of 70 and armour of 9 are
    // dropped because marine has both already.
    std::string path = writeCatalogue(R"(<creeps>
        <creep name="marine" health="100" directory="marine/">
            <param name="health" value="50"/>
            <param name="unitlayer" value="normal"/>
            <param name="unitlayer" value="fly"/>
            <param value="nameless"/>
            <effects><positive armor="2" fireResist="1.5"/></effects>
        </creep>
        <soldier name="marine" health="70" bodytype="meat">
            <effects><positive armor="9"/></effects>
        </soldier>
        <creep name="car0"/>
    </creeps>)");
    mlCreepFactory catalogue;
    ASSERT_TRUE(catalogue.load(path));
    EXPECT_EQ(catalogue.getParam("marine", "health"), "100");
    EXPECT_EQ(catalogue.getParam("marine", "unitlayer"), "normal");
    EXPECT_EQ(catalogue.getParam("marine", "bodytype"), "meat");
    EXPECT_EQ(catalogue.getParam("marine", "name"), "marine");
    // The param element without a name leaves no entry behind.
    EXPECT_EQ(catalogue.getParams().at("marine").count(""), 0u);
    ASSERT_NE(catalogue.getEffect("marine"), nullptr);
    EXPECT_EQ(catalogue.getEffect("marine")->armor, 2);
    // A catalogue record belongs to no unit, so its values can be read, but asking it for a move
    // speed would fail the owner check.
    EXPECT_EQ(catalogue.getEffect("marine")->getOwner(), nullptr);
    ASSERT_NE(catalogue.getEffect("car0"), nullptr);
    // The 0 also shows that the record went through load, as a merely cleared one would hold 1
    // here.
    EXPECT_EQ(catalogue.getEffect("car0")->velocityTime, 0) << "a kind without effects gets the load defaults";

    // A missing parameter or kind raises no error, and for an unknown kind strToFloat arrives at
    // 0. A misspelt name thus turns into a stat of zero; getEffect does tell an unknown kind
    // apart, by null.
    EXPECT_EQ(catalogue.getParam("marine", "speed"), "");
    EXPECT_EQ(catalogue.getParam("tank9", "health"), "");
    EXPECT_EQ(strToFloat(catalogue.getParam("tank9", "health")), 0);
    EXPECT_EQ(catalogue.getEffect("tank9"), nullptr);

    ASSERT_TRUE(catalogue.load(path));
    // The two elements for marine share one entry, which makes 2 together with car0.
    EXPECT_EQ(catalogue.getParams().size(), 2u) << "loading again changes nothing";
    EXPECT_FALSE(catalogue.load(path + ".missing"));
}

// The shipped catalogue: every kind the waves can name, complete, and the kinds set apart as the
// game means them to be.
TEST(mlCreepFactoryTest, TheShippedCatalogueDescribesEveryCreepKind) {
    // The relative catalogue path and the sound files checked below are both looked up under this
    // root.
    platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
    mlCreepFactory catalogue;
    ASSERT_TRUE(catalogue.load("ini/creeps.xml"));
    const char* kinds[] = {"infantry", "infantrysecond", "marine", "beret", "rotorplane0", "rotorplane1",
                           "rotorplane2", "car0", "car1", "car2", "tank", "tank0", "tank1", "tank2", "plane"};
    // The list has 15 names and each is looked up below, so an equal count means that the
    // catalogue holds no kind the list lacks.
    EXPECT_EQ(catalogue.getParams().size(), 15u);
    auto number = [&](const std::string& kind, const char* param) { return strToFloat(catalogue.getParam(kind, param)); };
    for (std::string kind : kinds) {
        EXPECT_EQ(catalogue.getParam(kind, "directory"), kind + "/");
        EXPECT_EQ(catalogue.getParam(kind, "soundmove"), kind + "_move.ogg");
        EXPECT_TRUE(platform::FileUtils::getInstance()->isFileExist(kPathSound + kind + "_move.ogg")) << kind;
        EXPECT_GT(number(kind, "health"), 0) << kind;
        EXPECT_GT(number(kind, "bodyradius"), 0) << kind;
        EXPECT_GT(number(kind, "velocitymove"), 0) << kind;
        // Comparing find with 0 tests for a prefix: it covers rotorplane0 to rotorplane2 here, and
        // infantry together with infantrysecond below.
        bool air = kind.find("rotorplane") == 0 || kind == "plane";
        bool meat = kind.find("infantry") == 0 || kind == "marine" || kind == "beret";
        EXPECT_EQ(catalogue.getParam(kind, "unitlayer"), air ? "fly" : "normal") << kind;
        EXPECT_EQ(catalogue.getParam(kind, "bodytype"), meat ? "meat" : "equipment") << kind;
        ASSERT_NE(catalogue.getEffect(kind), nullptr) << kind;
        const mlEffect& e = *catalogue.getEffect(kind);
        // The lingering damage rate is divided by these resistances, so none of them may be 0.
        EXPECT_GT(e.fireResist, 0) << kind;
        EXPECT_GT(e.iceResist, 0) << kind;
        EXPECT_GT(e.electroResist, 0) << kind;
        EXPECT_EQ(e.damage, 0) << kind;
    }
    for (std::string kind : kinds) {
        // The comparison is strict, so the plane can't be measured against itself.
        if (kind == "plane") continue;
        EXPECT_GT(number("plane", "velocitymove"), number(kind, "velocitymove")) << "the plane is the fastest";
    }
    // Each car meets each listed soldier and tank, which fixes the order of speed as tank,
    // soldier, car from slowest to fastest. Tanks make up for it with more armour and more health
    // than any car.
    for (const char* car : {"car0", "car1", "car2"})
        for (const char* soldier : {"infantry", "marine", "beret"}) {
            EXPECT_GT(number(car, "velocitymove"), number(soldier, "velocitymove")) << car;
            for (const char* tank : {"tank", "tank0", "tank1", "tank2"}) {
                EXPECT_LT(number(tank, "velocitymove"), number(soldier, "velocitymove")) << tank;
                EXPECT_GT(catalogue.getEffect(tank)->armor, catalogue.getEffect(car)->armor) << tank;
                EXPECT_GT(number(tank, "health"), number(car, "health")) << tank;
            }
        }
    EXPECT_LT(number("infantry", "health"), number("marine", "health"));
    EXPECT_LT(number("marine", "health"), number("beret", "health"));
    // With armour 0 a hit costs infantry its full damage.
    EXPECT_EQ(catalogue.getEffect("infantry")->armor, 0);
}
